/*
 * Sends one blocking POST at a time over a libcurl handle that lives as long as the object. A
 * finished exchange of whatever HTTP status sets `answered`, so a 500 is an answer and not an
 * error. When the exchange itself fails, the reply carries only the error text.
 */
#include "services/analytics/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace analytics {

namespace {

// Returns the full byte count even when part is dropped, since libcurl aborts the transfer on a
// smaller one. With 1,048,000 bytes held and 16,384 arriving, 576 are kept and 16,384 returned.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A reply is a few lines of JSON; a runaway one is cut off rather than filling memory.
    constexpr size_t MAX_REPLY = 1 << 20;
    size_t bytes = size * count;
    if (body->size() < MAX_REPLY) body->append(data, std::min(bytes, MAX_REPLY - body->size()));
    return bytes;
}

}  // namespace

CurlTransport::CurlTransport() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl = curl_easy_init();
}

CurlTransport::~CurlTransport() {
    if (curl) curl_easy_cleanup(static_cast<CURL*>(curl));
}

HttpReply CurlTransport::Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                              std::chrono::milliseconds timeLimit) {
    HttpReply reply;
    auto* c = static_cast<CURL*>(curl);
    if (!c) {
        reply.error = "libcurl could not be started";
        return reply;
    }
    curl_slist* list = nullptr;
    for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
    // "Expect: 100-continue" would cost a round trip on every larger batch.
    list = curl_slist_append(list, "Expect:");
    // Clears the previous request's options but keeps open connections, so every option has to be
    // set again below.
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl does not copy this body; it must outlive the perform call, as the caller's reference
    // does.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    // libcurl reads 0 as no limit of this kind, hence the minimum of 1 ms.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, timeLimit.count())));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<int64_t>(1, timeLimit.count())));
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
    CURLcode code = curl_easy_perform(c);
    // The header list is still in use during the transfer, so it is freed only now.
    curl_slist_free_all(list);
    if (code != CURLE_OK) {
        reply.error = curl_easy_strerror(code);
        reply.body.clear();
        return reply;
    }
    reply.answered = true;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace analytics
