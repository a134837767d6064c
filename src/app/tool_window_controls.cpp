/*
 * Gives every control of the tool window its visible caption and hover hint, and sets the states
 * it starts in, all in the constructor. The collation goes only to the four combo boxes, the
 * browser list is filled here, and the similar-link boxes and the frame box start disabled.
 * Nothing here attaches handlers or reads settings, so any stored values replace these defaults
 * only after construction.
 */
#include "app/tool_window_controls.h"

#include "integration/about_page.h"
#include "pageturn/browser_kinds.h"

namespace tovanel::app {

// The collation is handed only to the four combo boxes. No other control takes it.
ToolWindowControls::ToolWindowControls(const Collation& collation)
    : next_label_box(collation),
      previous_label_box(collation),
      browser_kind_box(collation),
      frame_box(collation) {
  next_page_button.hint = "下一页";
  previous_page_button.hint = "上一页";
  pause_lamp_button.hint = "激活与暂停热键";
  settings_button.hint = "软件详细设置";

  basic_page_link.hint = "基本设置";
  advanced_page_link.hint = "高级设置";
  help_page_link.hint = "使用帮助";
  about_page_link.hint = "关于软件";
  upgrade_link.hint = "升级到最新版本";

  next_label_box.hint = "下一页链接上显示的文字";
  previous_label_box.hint = "上一页链接上显示的文字";
  // The chained assignment gives both "..." buttons the same hint.
  edit_next_labels_button.hint = edit_previous_labels_button.hint = "编辑与维护下拉列表";
  next_hotkey_field.hint = "请在键盘按组合键，如a,Ctrl,Alt及其它任意键,修改时请先暂停热键";
  previous_hotkey_field.hint = "请在键盘按组合键，如s,Ctrl,Alt及其它任意键,修改时请先暂停热键";
  pause_hotkey_field.hint = "建议使用ctrl+Q组合来暂停与激活换页热键";
  confirm_hotkeys_button.hint = "确认快捷键";
  browser_kind_box.hint = "默认浏览器";
  // The browser list's entries, and so its indexes, come in the order BrowserKindCaptions returns
  // them.
  browser_kind_box.SetItems(pageturn::BrowserKindCaptions());
  ie_menu_entry_check.caption = "网页右键调用";
  ie_menu_entry_check.hint = "是否可以通过网页右键来调用本程序";
  ie_toolbar_button_check.caption = "IE工具栏显示";
  ie_toolbar_button_check.hint = "是否在IE工具栏显示图标";
  use_frame_check.caption = "启用框架";
  use_frame_check.hint = "启用框架,用于某些某页";
  frame_box.hint = "选择框架";
  // The frame box starts disabled, and nothing in this constructor enables it.
  frame_box.enabled = false;

  address_must_contain.hint = "链接的网址必须包含的文字";
  address_must_not_contain.hint = "链接的网址不能包含的文字";
  text_must_contain.hint = "链接的文字必须包含的文字";
  text_must_not_contain.hint = "链接的文字不能包含的文字";
  keep_expanded_check.caption = "固定展开";
  keep_expanded_check.hint = "将页面链接面板固定显示";
  keep_history_check.caption = "保留历史";
  keep_history_check.hint = "寻找相似链接的过程中是否保留历史链接";
  find_similar_check.caption = "寻找相似的链接";
  find_similar_check.hint = "按网址包含的文字寻找浏览器页面上相似的链接";
  // Finding similar links needs an address filter: disabled until one is typed.
  find_similar_check.enabled = keep_history_check.enabled = false;
  // The drops' options are not stored: every start begins with them unticked.
  merge_drops_check.caption = "将拖曳链接合并";
  merge_drops_check.hint = "将多次拖曳的链接合并显示";
  vertical_list_check.caption = "竖排显示";
  vertical_list_check.hint = "将多次拖曳的链接合并显示";
  allow_empty_titles_check.caption = "允许空标题链接";
  feedback_link.hint = "查看使用帮助";
  browser_in_front_check.caption = "仅在浏览器在前台时启用翻页热键";
  browser_in_front_check.hint = "只在所选浏览器的窗口在前台时占用两个翻页热键，暂停键始终有效";
  every_label_check.caption = "尝试列表中的全部文字";
  every_label_check.hint = "找不到所选文字时，按列表中的全部文字寻找翻页链接";
  page_relation_check.caption = "按网页声明的上下页关系翻页";
  page_relation_check.hint = "找不到文字匹配的链接时，按网页的 rel=\"next\"/\"prev\" 翻页";

  // The about page's three hints come from the integration module's constants, not from literals
  // here.
  about_picture.hint = integration::kDesignedPictureHint;
  author_link.hint = integration::kAuthorLinkHint;
  studio_link.hint = integration::kStudioLinkHint;

  // The tray menu items get captions only and no hints.
  pause_menu_item.caption = "暂停翻页热键";
  show_hide_menu_item.caption = "显示/隐藏主界面";
  exit_menu_item.caption = "退出程序";
}

}  // namespace tovanel::app
