#pragma once
// Posts a request body and waits for the answer, within a time limit.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace analytics {

struct HttpReply {
    bool answered = false;  // false: no response at all (no connection, time limit, ...)
    long status = 0;
    std::string body;
    std::string error;  // why there was no response
};

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // `headers` are whole header lines ("Content-Type: application/json").
    virtual HttpReply Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                           std::chrono::milliseconds timeLimit) = 0;
    // Starts the post and hands the answer to `done`. Here it waits for Post; a transport that
    // cannot wait (a browser page's) calls `done` later, from the page's event loop.
    virtual void PostLater(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                           std::chrono::milliseconds timeLimit, std::function<void(const HttpReply&)> done) {
        done(Post(url, body, headers, timeLimit));
    }
};

}  // namespace analytics
