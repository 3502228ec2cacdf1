#pragma once
// Posts a request body and waits for the answer, within a time limit.
#include <chrono>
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
};

}  // namespace analytics
