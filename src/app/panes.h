// The four status panes, the Score button's label and the exercise buttons' procedure.
#pragma once

#include "platform/types.h"

namespace app {

void updateOutPortPane();
void updateChannelPane();
void updatePatchPane();
void updateThruPane();
void setScoreButtonLabel(int scoreWindowOpen);

platform::LResult BUTPROC(platform::Hwnd button, unsigned message, platform::WParam wParam,
                          platform::LParam lParam);

}  // namespace app
