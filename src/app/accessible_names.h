// accessible_names.h: what a screen reader calls each window and control.
#pragma once

#include "windows/controls.h"

#include <QString>

namespace tbapp {

// The button's own lettering where it has one ("START", "HOLD 2"), else its
// text, else its name in words.
QString accessibleName(const std::string& form, const tb::Control& control);
QString accessibleWindowName(const tb::Form& form);

} // namespace tbapp
