#pragma once

#include <cstddef>
#include <deque>
#include <optional>

namespace ruckus {

/// The last few state stream samples of a copy that is not ours, oldest first. Copies are drawn
/// InterpolationDelay seconds in the past, between the two samples that bracket that moment, so
/// a late sample never makes them jump ahead. Record is any type with a `double time`, the
/// receiving client's network clock when the sample arrived.
template <class Record>
class BufferedPositions {
public:
    static constexpr size_t MaxCount = 4;
    /// Seconds the copies are drawn behind the network clock.
    static constexpr double InterpolationDelay = 0.2;

    /// The moment a copy shows at this network-clock time.
    static constexpr double RenderTime(double networkTime) { return networkTime - InterpolationDelay; }

    /// Appends a sample; a fifth one drops the oldest.
    void Add(const Record& record) {
        records.push_back(record);
        if (records.size() > MaxCount) {
            records.pop_front();
        }
    }

    size_t Count() const { return records.size(); }
    bool Empty() const { return records.empty(); }
    const Record& operator[](size_t index) const { return records[index]; }
    const Record& Oldest() const { return records.front(); }
    const Record& Newest() const { return records.back(); }

    /// The newest sample that arrived before renderTime; none when every sample is newer.
    std::optional<size_t> LastBefore(double renderTime) const {
        for (size_t i = records.size(); i > 0; --i) {
            if (records[i - 1].time < renderTime) {
                return i - 1;
            }
        }
        return std::nullopt;
    }

    /// How far renderTime lies from sample `index` towards the next one, 0 to 1. The next sample
    /// arrived after renderTime and `index` before it, so their times differ.
    float FractionAfter(size_t index, double renderTime) const {
        const Record& a = records[index];
        const Record& b = records[index + 1];
        return static_cast<float>((renderTime - a.time) / (b.time - a.time));
    }

private:
    std::deque<Record> records;
};

} // namespace ruckus
