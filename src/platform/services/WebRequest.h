#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ruckus {

/// Downloads a text by address (http, https, or file for tests) on a worker thread. The game starts
/// it and polls Done() from the main thread, e.g. `co_await WaitUntil([&] { return request->Done(); })`;
/// the results are read once Done() is true. Redirects are followed only to http or https.
class WebRequest {
public:
    struct Limits {
        /// A longer response is an error.
        size_t maxBytes = 1024 * 1024;
        /// For the whole transfer, connecting included.
        std::chrono::milliseconds timeout{15000};
    };

    /// Runs on the worker thread over a body that downloaded whole (decoding it there keeps the
    /// frame free) and may rewrite it; a non-empty return is the failure of the request. It must
    /// not log: the log is the main thread's.
    using Processor = std::function<std::string(std::string& body)>;

    /// Starts downloading `url`.
    static std::shared_ptr<WebRequest> GetText(std::string url, Limits limits);
    static std::shared_ptr<WebRequest> GetText(std::string url) { return GetText(std::move(url), Limits{}); }
    /// Starts downloading `url`; `process` sees the body before Done() turns true.
    static std::shared_ptr<WebRequest> Get(std::string url, Limits limits, Processor process);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    /// Cancels a transfer still running; returns within about a second.
    ~WebRequest();

    /// True once the transfer has ended, with or without error. The first call that sees a
    /// failure writes it to the log.
    bool Done() const;
    /// True when the transfer failed; false while it runs.
    bool HasError() const { return Finished() && hasError; }
    /// What went wrong; empty while the transfer runs or when it succeeded.
    const std::string& Error() const { return Finished() ? error : Empty(); }
    /// The downloaded text; empty while the transfer runs or when it failed.
    const std::string& Text() const { return Finished() && !hasError ? text : Empty(); }
    const std::string& Url() const { return url; }

private:
    WebRequest(std::string url, Limits limits, Processor process);
    bool Finished() const { return done.load(std::memory_order_acquire); }
    void Run();
    void Finish(std::string failure);
    static const std::string& Empty();

    const std::string url;
    const Limits limits;
    const Processor process;
    std::string text;
    std::string error;
    bool hasError = false;
    mutable bool failureLogged = false;
    std::atomic<bool> done = false;
    std::atomic<bool> cancelled = false;
    std::thread worker;
};

} // namespace ruckus
