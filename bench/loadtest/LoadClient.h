#pragma once

#include "LoadOptions.h"

#include "platform/net/LatencyHistogram.h"
#include "platform/net/NetClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ruckus {

/// One simulated player: joins its room (creating it when it is not there yet), spawns its
/// character, then streams the character's state and sends numbered calls, and checks that the
/// calls of every other player arrive once each and in order.
class LoadClient {
public:
    /// What one sender's calls looked like at this client.
    struct Track {
        int64_t received = 0;
        int64_t outOfOrder = 0;
        int32_t next = 0;
    };

    LoadClient(const LoadOptions& options, int index, int room);
    LoadClient(const LoadClient&) = delete;
    LoadClient& operator=(const LoadClient&) = delete;

    /// Connects, then joins its room (or creates it).
    void Start();
    /// Started and not yet in its room (nor given up).
    bool Joining() const { return started && !Ready() && !Failed(); }
    bool Started() const { return started; }
    /// Sends what is due in stream tick `tick`: its sample once, and a call when one is due.
    void SendDue(int64_t tick, double now);
    /// Receives and answers what has arrived.
    void Service();
    bool Ready() const { return viewId != 0; }
    bool Failed() const { return failed; }
    /// The room's stream tick as this client's clock has it (see RoomClient::StreamTick).
    int64_t StreamTick() { return client.StreamTick(options.streamRate); }

    /// From now on calls are numbered from 0 and traffic is counted.
    void BeginMeasuring();
    void EndMeasuring();

    int RoomIndex() const { return room; }
    int32_t Actor() const { return actor; }
    int64_t CallsSent() const { return callsSent; }
    int64_t SamplesSent() const { return samplesSent; }
    int64_t SamplesReceived() const { return samplesReceived; }
    const std::map<int32_t, Track>& Tracks() const { return tracks; }
    const LatencyHistogram& Latency() const { return latency; }
    /// Bytes received while measuring, datagram headers included.
    uint64_t BytesDown() const { return bytesDown; }

private:
    void JoinOrCreate();
    void OnCall(const RpcCall& call);
    /// The state sample of this stream tick, and the call when one is due.
    void SendTick(int64_t tick, double now);

    const LoadOptions& options;
    int room = 0;
    std::string roomName;
    NetClient client;
    std::vector<Subscription> subscriptions;
    int32_t viewId = 0;
    int32_t actor = 0;
    bool started = false;
    bool failed = false;
    /// Arrivals count from the start of the run on, through the drain after it, so that what
    /// was on its way when the senders stopped is not taken for lost.
    bool counting = false;

    int64_t streamTick = -1;
    double nextCall = 0;
    int32_t callNumber = 0;
    int64_t callsSent = 0;
    int64_t samplesSent = 0;
    int64_t samplesReceived = 0;
    std::map<int32_t, Track> tracks;
    LatencyHistogram latency;
    uint64_t bytesAtStart = 0;
    uint64_t bytesDown = 0;
};

} // namespace ruckus
