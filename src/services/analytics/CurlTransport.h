#pragma once
// HTTP over libcurl, one easy handle reused between requests (its connection stays open).
// Used by one thread at a time.
#include "services/analytics/IHttpTransport.h"

namespace analytics {

class CurlTransport : public IHttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    HttpReply Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                   std::chrono::milliseconds timeLimit) override;

private:
    void* curl = nullptr;  // CURL*
};

}  // namespace analytics
