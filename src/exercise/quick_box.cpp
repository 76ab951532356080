#include "exercise/quick_box.h"

#include "app/app_state.h"
#include "app/shell.h"
#include "exercise/session.h"
#include "platform/window.h"
#include "resources/resources.h"

namespace exercise {

platform::Hwnd quickBox = 0;

platform::Hwnd openQuickBox(int templateId) {
    quickBox = platform::createDialog(resources::dialogTemplate(templateId), app::mainWindow,
                                      QUICKDLGPROC);
    return quickBox;
}

platform::LResult QUICKDLGPROC(platform::Hwnd dialog, unsigned message, platform::WParam wParam,
                               platform::LParam lParam) {
    switch (message) {
        case platform::WM_INITDIALOG:
            app::placeQuickAnswerBox(dialog);
            return 1;
        case platform::WM_COMMAND:
            if (platform::hiWord(lParam) != platform::BN_CLICKED || platform::loWord(lParam) == 0)
                return 0;
            callModule(static_cast<std::int16_t>(wParam), 0, 0);
            return 1;
        case platform::WM_CLOSE:
            platform::destroyWindow(dialog);
            if (quickBox == dialog)
                quickBox = 0;
            return 1;
        default:
            return 0;
    }
}

}  // namespace exercise
