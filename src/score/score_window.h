// The score window and the dialogs around the scores.
#pragma once

#include "platform/types.h"

namespace score {

// Rewrites one topic's row (topicCode 1024 + topic) of the score window `window`;
// nothing happens for a window of 0.
void refreshScoreRow(platform::Hwnd window, int topicCode);

// The timed-test result dialog.
platform::LResult TIMEDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace score
