// The score window and the dialogs around the scores.
#pragma once

#include "platform/types.h"

namespace score {

extern platform::Hwnd scoreWindow;  // 0 while closed

// The timed-test result dialog.
platform::LResult TIMEDDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam);

}  // namespace score
