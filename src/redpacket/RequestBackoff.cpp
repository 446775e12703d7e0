/*
 * Failed turns each counted failure into a pause: 5, 10, 20, 40, then 60 s from that moment.
 */
#include "redpacket/RequestBackoff.h"

#include <algorithm>

namespace redpacket {

void RequestBackoff::Failed(std::int64_t now) {
    if (pauseMs_ != 0 && now < resumeAt_) {
        return;  // the same attempt
    }
    pauseMs_ = pauseMs_ == 0 ? kFirstPauseMs : std::min(pauseMs_ * 2, kLongestPauseMs);
    resumeAt_ = now + pauseMs_;
}

}  // namespace redpacket
