#include "LoadWorker.h"

#include "platform/net/MonotonicClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace ruckus {

LoadWorker::LoadWorker(const LoadOptions& options, int worker, int commandFd, int reportFd)
    : options(options), commandFd(commandFd), reportFd(reportFd),
      roomTicks(static_cast<size_t>(options.rooms)) {
    fcntl(commandFd, F_SETFL, fcntl(commandFd, F_GETFL) | O_NONBLOCK);
    for (int index = worker; index < options.clients; index += options.workers) {
        clients.push_back(std::make_unique<LoadClient>(options, index, index % options.rooms));
    }
    // The members of a room send one after another in each sweep, as players whose clocks agree
    // send at the same moment; spread over the whole sweep, a busy machine would part their
    // samples by more than the server waits for a tick.
    std::stable_sort(clients.begin(), clients.end(),
                     [](const auto& a, const auto& b) { return a->RoomIndex() < b->RoomIndex(); });
}

void LoadWorker::StepAll(bool sending) {
    const double start = MonotonicClock::Seconds();
    // The members of a room send on the room's ticks of the network clock, as game clients at
    // the stream rate do; each room has its own phase, so the rooms' ticks reach the server one
    // after another. A room's tick is read from the clock of its first client for the whole
    // sweep: clocks a millisecond apart would otherwise split the room's tick over two sweeps.
    // All sends go out before any client reads.
    if (sending) {
        std::fill(roomTicks.begin(), roomTicks.end(), NoTick);
        for (const auto& client : clients) {
            int64_t& tick = roomTicks[static_cast<size_t>(client->RoomIndex())];
            if (tick == NoTick && client->Ready()) {
                tick = client->StreamTick();
            }
            client->SendDue(tick, MonotonicClock::Seconds());
        }
    }
    for (const auto& client : clients) {
        client->Service();
    }
    // A sweep that found little to do leaves the processor to the server for a moment.
    const double spent = MonotonicClock::Seconds() - start;
    if (spent < 0.0005) {
        std::this_thread::sleep_for(std::chrono::duration<double>(0.0005 - spent));
    }
}

void LoadWorker::StartMore() {
    // The server's lobby holds a few thousand connections at once: ten thousand clients come in
    // waves, each moving on to its room's shard before the next ones connect.
    const auto joining =
        std::count_if(clients.begin(), clients.end(), [](const auto& client) { return client->Joining(); });
    int room = MaxJoining - static_cast<int>(joining);
    for (const auto& client : clients) {
        if (room <= 0) {
            break;
        }
        if (!client->Started()) {
            client->Start();
            room -= 1;
        }
    }
}

bool LoadWorker::AllReady() const {
    return std::all_of(clients.begin(), clients.end(), [](const auto& client) {
        return client->Started() && (client->Ready() || client->Failed());
    });
}

bool LoadWorker::ReceivedGo() {
    char buffer[64];
    const ssize_t count = read(commandFd, buffer, sizeof buffer);
    if (count > 0) {
        pending.append(buffer, static_cast<size_t>(count));
    }
    return pending.find("go\n") != std::string::npos;
}

std::string LoadWorker::Report(double measuredSeconds) const {
    nlohmann::json sent = nlohmann::json::array();
    nlohmann::json received = nlohmann::json::array();
    nlohmann::json bytesDown = nlohmann::json::array();
    LatencyHistogram latency;
    int failed = 0;
    int64_t samplesSent = 0;
    int64_t samplesReceived = 0;
    for (const auto& client : clients) {
        failed += client->Failed() ? 1 : 0;
        sent.push_back({client->RoomIndex(), client->Actor(), client->CallsSent()});
        for (const auto& [sender, track] : client->Tracks()) {
            received.push_back({client->RoomIndex(), sender, track.received, track.outOfOrder});
        }
        if (!client->Failed()) {
            bytesDown.push_back(client->BytesDown());
        }
        latency.AddCounts(client->Latency().Counts());
        samplesSent += client->SamplesSent();
        samplesReceived += client->SamplesReceived();
    }
    const nlohmann::json report{{"clients", clients.size()},
                                {"failed", failed},
                                {"seconds", measuredSeconds},
                                {"sent", sent},
                                {"received", received},
                                {"bytesDown", bytesDown},
                                {"latency", latency.Counts()},
                                {"samplesSent", samplesSent},
                                {"samplesReceived", samplesReceived}};
    return report.dump() + "\n";
}

int LoadWorker::Run() {
    const double setupEnd = MonotonicClock::Seconds() + SetupLimitSeconds;
    while (!AllReady() && MonotonicClock::Seconds() < setupEnd) {
        StartMore();
        StepAll(false);
    }
    const std::string ready = AllReady() ? "ready\n" : "stuck\n";
    if (write(reportFd, ready.data(), ready.size()) < 0) {
        return 1;
    }
    while (!ReceivedGo()) {
        StepAll(false);
    }
    for (const auto& client : clients) {
        client->BeginMeasuring();
    }
    const double start = MonotonicClock::Seconds();
    while (MonotonicClock::Seconds() < start + options.seconds) {
        StepAll(true);
    }
    const double measured = MonotonicClock::Seconds() - start;
    for (const auto& client : clients) {
        client->EndMeasuring();
    }
    const double drainEnd = MonotonicClock::Seconds() + DrainSeconds;
    while (MonotonicClock::Seconds() < drainEnd) {
        StepAll(false);
    }
    const std::string report = Report(measured);
    for (size_t written = 0; written < report.size();) {
        const ssize_t count = write(reportFd, report.data() + written, report.size() - written);
        if (count <= 0) {
            return 1;
        }
        written += static_cast<size_t>(count);
    }
    return 0;
}

} // namespace ruckus
