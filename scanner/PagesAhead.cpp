// The next page asked for before the walk reads the one in hand.
#include "scanner/PagesAhead.h"

#include "scanner/SiteHost.h"

#include <utility>

namespace scanner {

PagesAhead::PagesAhead(std::string host, RetryPolicy retry, int last, bool ahead)
    : host_(std::move(host)), retry_(retry), last_(last), ahead_(ahead) {}

FetchedPage PagesAhead::Fetch(int number, const LogSink& log, const std::function<void(std::chrono::milliseconds)>& wait) {
    if (!ahead_)
        return FetchPageRetrying(PageAddress(host_, number), log, retry_, wait);
    bool fromAhead = transfer_.Running() && askedAhead_ == number;
    FetchedPage page = FetchRetrying(
        [&](const LogSink& tryLog) {
            if (!fromAhead)
                transfer_.Start(PageAddress(host_, number)); // abandons a page asked for that is not this one
            fromAhead = false;
            return transfer_.Finish(tryLog);
        },
        log, retry_, wait);
    askedAhead_ = 0;
    if (!page.Failed() && number < last_) {
        transfer_.Start(PageAddress(host_, number + 1));
        askedAhead_ = number + 1;
    }
    return page;
}

} // namespace scanner
