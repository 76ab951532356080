// Menus, dialog templates, icons and the piano cursor.
#pragma once

#include "platform/templates.h"

namespace resources {

constexpr int kMainMenu = 501;
constexpr int kProgramIcon = 301;
constexpr int kPianoCursor = 401;
constexpr int kScoreLogIcon = 601;

const platform::MenuTemplate& menu(int id);
// The template with this id; a missing id is a programming error (it aborts).
const platform::DialogTemplate& dialogTemplate(int id);
bool hasDialogTemplate(int id);
const platform::ImageTemplate& image(int id);

}  // namespace resources
