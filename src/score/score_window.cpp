#include "score/score_window.h"

namespace score {

// The score window's rows are not drawn yet, so there is no row to rewrite.
void refreshScoreRow(platform::Hwnd window, int topicCode) {
    (void)window;
    (void)topicCode;
}

}  // namespace score
