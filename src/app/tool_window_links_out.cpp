// The link panel's ways out for the collected links: all of them opened in the browser, or
// saved as a file.
#include <stdexcept>
#include <string>
#include <vector>

#include "app/browser_navigation.h"
#include "app/link_panel_texts.h"
#include "app/tool_window.h"

namespace tovanel::app {

namespace {
// IWebBrowser2::Navigate's navOpenInNewWindow: each link gets a window (or tab) of its own
// rather than replacing the page the user reads.
constexpr long kOpenInNewWindow = 0x1;
}  // namespace

void ToolWindow::OpenAllCollectedLinks() {
  if (collected_links_.empty()) return;
  // A copy: the answer box below runs messages, and a drop or the watch may change the list.
  const links::CollectedLinks to_open = collected_links_;
  if (to_open.size() > link_panel_texts::kOpenAllWithoutAsking &&
      services_.message_box.Show(link_panel_texts::OpenAllQuestion(to_open.size()),
                                 kApplicationTitle, MessageBoxPort::Buttons::kYesNo,
                                 MessageBoxPort::Icon::kQuestion) != MessageBoxPort::Answer::kYes)
    return;
  // The addresses not opened. A browser that refuses one is not asked for the rest: one that
  // stopped answering would make each of them wait out the engine's limit.
  std::vector<std::string> failed;
  bool found = false;
  services_.browser_work.Run([&] {
    if (!page_turner_ || !page_turner_->FindBrowser(controls.browser_kind_box.selected())) return;
    found = true;
    for (const links::CollectedLink& link : to_open) {
      if (failed.empty() &&
          page_turner_->current_browser()->Navigate({link.address, kOpenInNewWindow, "", {}, {}}))
        continue;
      failed.push_back(link.address);
    }
  });
  if (!found) {
    for (const links::CollectedLink& link : to_open)
      if (!OpenInNewBrowserWindow(link.address, services_.registry, services_.shell))
        failed.push_back(link.address);
  }
  if (failed.empty()) return;
  std::string text = "无法打开 " + failed.front();
  if (failed.size() > 1) text += " 等 " + std::to_string(failed.size()) + " 个链接";
  throw std::runtime_error(text);
}

bool ToolWindow::SaveCollectedLinks(const std::string& path, links::LinkFileType type) {
  if (services_.files.WriteAllAtomically(path, links::LinksAsFile(collected_links_, type)))
    return true;
  services_.message_box.Show(link_panel_texts::SaveFailed(path), kApplicationTitle,
                             MessageBoxPort::Buttons::kOk, MessageBoxPort::Icon::kWarning);
  return false;
}

}  // namespace tovanel::app
