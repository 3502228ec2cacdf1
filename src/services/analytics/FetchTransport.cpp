/*
 * Sends requests without waiting, through emscripten's fetch. PostLater packs all that the request
 * points to into one heap object and hands it over with the fetch. Answered takes that object back
 * when the outcome is known, builds the reply and calls `done`, after which the object is freed.
 */
#include "services/analytics/FetchTransport.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace analytics {

namespace {

// What one request keeps alive until its answer: the body, the headers as fetch wants them
// (name, value, ..., null) and whom to tell.
struct Request {
    std::string body;
    std::vector<std::string> parts;
    std::vector<const char*> headers;
    std::function<void(const HttpReply&)> done;
};

void Answered(emscripten_fetch_t* fetch) {
    // Takes back the ownership that PostLater released, so the request is freed when this function
    // ends.
    std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
    HttpReply reply;
    // Status 0: no response at all (no connection, refused by the browser, the time limit).
    if (fetch->status != 0) {
        // An HTTP error such as 404 arrives through onerror but has a status, so it counts as
        // answered too.
        reply.answered = true;
        reply.status = fetch->status;
        reply.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    } else {
        reply.error = std::string("no response (") + fetch->statusText + ")";
    }
    // Frees the fetch and its data; the reply already holds its own copies.
    emscripten_fetch_close(fetch);
    request->done(reply);
}

}  // namespace

HttpReply FetchTransport::Post(const std::string&, const std::string&, const std::vector<std::string>&, std::chrono::milliseconds) {
    HttpReply reply;
    reply.error = "a browser page cannot wait for an answer";
    return reply;
}

void FetchTransport::PostLater(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                               std::chrono::milliseconds timeLimit, std::function<void(const HttpReply&)> done) {
    // Node's flavour runs the same program without a browser's XMLHttpRequest.
    if (!EM_ASM_INT({ return typeof XMLHttpRequest !== 'undefined'; })) {
        HttpReply reply;
        reply.error = "this runtime has no XMLHttpRequest";
        // Here `done` runs before PostLater returns, so a caller must be ready for its answer
        // during the call itself.
        done(reply);
        return;
    }
    auto request = std::make_unique<Request>();
    request->body = body;
    request->done = std::move(done);
    for (const std::string& h : headers) {
        size_t colon = h.find(':');
        if (colon == std::string::npos) continue;
        request->parts.push_back(h.substr(0, colon));
        size_t value = h.find_first_not_of(' ', colon + 1);
        // "Content-Type: application/json" gives the parts "Content-Type" and "application/json";
        // a header with no value gives an empty text.
        request->parts.push_back(value == std::string::npos ? std::string() : h.substr(value));
    }
    // The pointers are taken only once `parts` is complete: growing the vector moves its strings
    // and could leave earlier pointers dangling.
    for (const std::string& p : request->parts) request->headers.push_back(p.c_str());
    request->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = request->headers.data();
    // fetch does not copy the body, so this points into the heap object and not at the caller's
    // text.
    attr.requestData = request->body.data();
    attr.requestDataSize = request->body.size();
    attr.timeoutMSecs = static_cast<unsigned long>(std::max<int64_t>(1, timeLimit.count()));
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    // From here the request belongs to Answered, which serves both outcomes.
    attr.userData = request.release();
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace analytics
