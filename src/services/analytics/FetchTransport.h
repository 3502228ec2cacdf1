#pragma once
// HTTP in a browser page, over emscripten's fetch (the browser's XMLHttpRequest). A page's thread
// may not wait for an answer, so only PostLater works: its answer comes from the page's event loop.
#include "services/analytics/IHttpTransport.h"

namespace analytics {

class FetchTransport : public IHttpTransport {
public:
    // Answers at once, with no response: a page cannot wait for one.
    HttpReply Post(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                   std::chrono::milliseconds timeLimit) override;
    void PostLater(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                   std::chrono::milliseconds timeLimit, std::function<void(const HttpReply&)> done) override;
};

}  // namespace analytics
