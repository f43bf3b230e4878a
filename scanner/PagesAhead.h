// The pages of a walk, each asked for while the one before it is still being read: as soon as
// page n has come, the request for page n + 1 goes out on the same thread, so that the site
// prepares and sends it while the walk decodes, parses and logs page n. No second thread and no
// hand-over: what the walk sees is unchanged, the same pages, error lines and retries at the same
// points of the walk.
#pragma once

#include "scanner/PageFetcher.h"

#include <chrono>
#include <functional>
#include <string>

namespace scanner {

class PagesAhead {
public:
    // Pages of host up to the number last; ahead false fetches each page only when it is asked
    // for (a walk that pauses between pages keeps its requests that far apart).
    PagesAhead(std::string host, RetryPolicy retry, int last, bool ahead);
    // A page still on its way is abandoned at once.
    ~PagesAhead() = default;
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // FetchPageRetrying of page number, its lines written to log and its waits made by wait. Its
    // first try is the one asked for ahead when number was the one asked for ahead. A page that
    // came is followed by asking for number + 1 ahead, up to last.
    FetchedPage Fetch(int number, const LogSink& log, const std::function<void(std::chrono::milliseconds)>& wait);

private:
    const std::string host_;
    const RetryPolicy retry_;
    const int last_;
    const bool ahead_;
    PageTransfer transfer_;
    int askedAhead_ = 0; // the number whose transfer is running, while one is
};

} // namespace scanner
