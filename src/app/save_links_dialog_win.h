#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "links/link_export.h"

// The system's save dialog, asking where the collected links go and as which type.
namespace tovanel::app {

struct LinkFileChoice {
  std::string path;  // UTF-8, with the type's extension when the name had none
  links::LinkFileType type = links::LinkFileType::kText;
};

// std::nullopt when the user cancelled (or the dialog could not open).
std::optional<LinkFileChoice> AskLinkFile(HWND owner);

}  // namespace tovanel::app
