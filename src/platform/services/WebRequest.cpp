/*
 * Runs one curl transfer on its own thread and publishes the outcome once. The constructor starts
 * Run, which collects the body in text, lets the processor work on it and ends in Finish. The
 * result fields are plain members: the worker owns them until Finish sets done, and the owner
 * reads them only after seeing that flag. The cancelled flag goes the other way, from the
 * destructor to the progress callback.
 */
#include "platform/services/WebRequest.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <mutex>
#include <system_error>

namespace ruckus {

namespace {

constexpr std::string_view Tag = "web";

// Global initialisation must be complete before a worker uses curl; call_once makes simultaneous
// first requests wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the transfer callbacks see; they run on the worker thread.
struct Transfer {
    std::string& text;
    const size_t maxBytes;
    const std::atomic<bool>& cancelled;
    bool tooLarge = false;
};

size_t Receive(char* data, size_t size, size_t count, void* userData) {
    auto& transfer = *static_cast<Transfer*>(userData);
    const size_t bytes = size * count;
    // The limit is enforced on received bytes as well, because a server need not announce a
    // length. Returning 0 for a non-empty block makes curl abort, and tooLarge lets Run report the
    // real cause.
    if (transfer.text.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.text.append(data, bytes);
    return bytes;
}

// A non-zero result aborts the transfer.
int Progress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(userData)->cancelled.load() ? 1 : 0;
}

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

} // namespace

std::shared_ptr<WebRequest> WebRequest::GetText(std::string url, Limits limits) {
    return Get(std::move(url), limits, {});
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Limits limits, Processor process) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), limits, std::move(process)));
}

WebRequest::WebRequest(std::string url, Limits limits, Processor process)
    : url(std::move(url)), limits(limits), process(std::move(process)) {
    InitCurlOnce();
    try {
        worker = std::thread([this] { Run(); });
    } catch (const std::system_error& failure) {
        // No worker exists in this case, so the request finishes with an error on the calling
        // thread.
        Finish(failure.what());
    }
}

WebRequest::~WebRequest() {
    // The flag must be set before the join, or the wait could last until the timeout. The join
    // keeps the members alive while Run uses them.
    cancelled = true;
    if (worker.joinable()) {
        worker.join();
    }
}

const std::string& WebRequest::Empty() {
    static const std::string empty;
    return empty;
}

void WebRequest::Run() {
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) {
        Finish("could not start a transfer");
        return;
    }
    char message[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // A file address is for tests and local set-ups; nothing from the network may redirect there.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Turns HTTP statuses of 400 and above into failures, so an error page is not delivered as
    // text.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    Transfer transfer{text, limits.maxBytes, cancelled};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress reporting off by default, and without it Progress would not run and
    // cancelling would have no effect.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(handle);
    if (result == CURLE_OK) {
        // A message from the processor fails the request just like a network error, and Finish
        // then discards the body.
        Finish(process ? process(text) : std::string());
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        Finish(fmt::format("the response is larger than {} bytes", limits.maxBytes));
    } else {
        Finish(message[0] != '\0' ? message : curl_easy_strerror(result));
    }
}

void WebRequest::Finish(std::string failure) {
    hasError = !failure.empty();
    if (hasError) {
        text.clear();
    }
    error = std::move(failure);
    // This store must stay last: its release order pairs with the acquire in Finished and makes
    // text, error and hasError visible to the reader.
    done.store(true, std::memory_order_release);
}

bool WebRequest::Done() const {
    if (!Finished()) {
        return false;
    }
    // Logged here, on the main thread: the log's listeners are not thread-safe.
    if (hasError && !failureLogged) {
        failureLogged = true;
        Log::Warning(Tag, "download of {} failed: {}", url, error);
    }
    return true;
}

} // namespace ruckus
