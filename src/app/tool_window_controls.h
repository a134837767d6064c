#pragma once
#include <string>

#include "app/controls.h"
#include "base/collation.h"

namespace tovanel::app {

// The pages of the settings panel, in the page control's order.
enum class SettingsPage { kBasic = 0, kAdvanced = 1, kAbout = 2, kHelp = 3 };

// The tool window's controls, band by band and page by page, with their visible captions in the
// comments. They hold the settings while the program runs; the Win32 window draws them and
// forwards the user's input to them, so a test drives them exactly as a click would. Their
// captions and hints are set here; the tool window and the mappings attach the handlers.
struct ToolWindowControls {
  explicit ToolWindowControls(const Collation& collation);
  ToolWindowControls(const ToolWindowControls&) = delete;
  ToolWindowControls& operator=(const ToolWindowControls&) = delete;

  // The top bar, left to right after the drop area "链接拖到这里!".
  ui::Button previous_page_button;  // 上一页
  ui::Button next_page_button;      // 下一页
  ui::Button pause_lamp_button;     // 激活与暂停热键: its glyph shows the state
  ui::Button settings_button;       // 软件详细设置: folds and unfolds the settings panel

  // The settings panel: shown until the first showing folds it, at its current page.
  bool settings_panel_visible = true;
  SettingsPage current_page = SettingsPage::kBasic;

  // The settings panel's header row.
  ui::Button basic_page_link;     // 基本
  ui::Button advanced_page_link;  // 高级
  ui::Button help_page_link;      // 帮助
  ui::Button about_page_link;     // 关于软件
  ui::Button upgrade_link;        // 升级: starts the updater

  // The basic page.
  ui::ComboBox next_label_box;         // 下一页: the next-page link's text, with its list
  ui::ComboBox previous_label_box;     // 上一页: the previous-page link's text, with its list
  ui::Button edit_next_labels_button;  // "..." beside each: edits its list
  ui::Button edit_previous_labels_button;
  ui::HotKeyField next_hotkey_field;      // 下一页快捷键
  ui::HotKeyField previous_hotkey_field;  // 上一页快捷键
  ui::HotKeyField pause_hotkey_field;     // 暂停与激活键
  ui::Button confirm_hotkeys_button;      // 确定: shown once a field changes
  ui::ComboBox browser_kind_box;          // 默认浏览器
  ui::CheckBox ie_menu_entry_check;       // 网页右键调用
  ui::CheckBox ie_toolbar_button_check;   // IE工具栏显示
  ui::CheckBox use_frame_check;           // 启用框架
  ui::ComboBox frame_box;                 // the frames of the page shown

  // The advanced page: the link filter and the link collection's options.
  ui::Edit address_must_contain;      // 网址包含
  ui::Edit address_must_not_contain;  // 不包含
  ui::Edit text_must_contain;         // 文字包含
  ui::Edit text_must_not_contain;     // 不包含
  ui::CheckBox keep_expanded_check;   // 固定展开: the link panel stays unfolded
  ui::CheckBox keep_history_check;    // 保留历史
  ui::CheckBox find_similar_check;    // 寻找相似的链接
  ui::CheckBox merge_drops_check;     // 将拖曳链接合并: drops add to the collected links
  ui::CheckBox vertical_list_check;   // 竖排显示: the link page lists one link per line
  ui::CheckBox allow_empty_titles_check;  // 允许空标题链接: dropped links without text count
  ui::Button feedback_link;           // 欢迎提出使用意见与反馈: shows the help page
  // Below them, reached by scrolling the page, under the heading 翻页选项:
  ui::CheckBox browser_in_front_check;  // 仅在浏览器在前台时启用翻页热键
  ui::CheckBox every_label_check;       // 尝试列表中的全部文字
  ui::CheckBox page_relation_check;     // 按网页声明的上下页关系翻页

  // The about page: the picture (right-click: 更换图片... / 恢复默认; its hint says whether it is
  // the designed one), the product line and the maker's links.
  ui::Button about_picture;
  std::string product_line;
  ui::Button author_link;  // the author's credit: the author's page
  ui::Button studio_link;  // Norvane: the maker's home page

  // The help page's link to the illustrated help: 在线图文演示与意见反馈.
  ui::Button demonstration_link;

  // The tray menu, in menu order (a separator between show/hide and exit).
  ui::MenuItem pause_menu_item;      // 暂停翻页热键: checked while the hotkeys are paused
  ui::MenuItem show_hide_menu_item;  // 显示/隐藏主界面
  ui::MenuItem exit_menu_item;       // 退出程序
};

}  // namespace tovanel::app
