// The test browser in another process, spoken to through the IE engine's interfaces directly
// (no adapter in between): the document behind the view window, its links read one by one and
// in a batch, the way up to the browser object, a click and the log it leaves, frames as
// embedded browsers, select-all, navigations asked from outside, web addresses for a local
// folder, and the one-time hang.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include <gtest/gtest.h>

#include "base/codepage_win.h"
#include "base/text.h"
#include "engine/com_ptr_win.h"
#include "testbrowser_client_win.h"
#include "testing/testbrowser_process_win.h"

namespace tovanel {
namespace {

using engine::Bstr;
using engine::ComPtr;
using engine::Variant;
using testing::TestBrowserOptions;
using testing::TestBrowserProcess;
using testing::TestPagePath;
using namespace testing;  // the bare client

constexpr DWORD kWaitMs = 10000;

std::string Text(const Bstr& text) { return Narrow(text.view()); }

bool WaitForTitle(HWND window, const std::wstring& title) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; Sleep(25))
    if (TitleOf(window) == title) return true;
  return false;
}

TEST(TestBrowserSmoke, ServesTheShownTabsDocumentItsLinksAndItsBrowser) {
  TestBrowserProcess process(TestBrowserOptions{
      .layout = "0", .pages = {TestPagePath("story/chapter1.html"), TestPagePath("story/chapter2.html")}});
  ASSERT_TRUE(process.ready());
  HWND frame = process.top_window();
  EXPECT_EQ(CountChildren(frame, L"TabWindowClass"), 2);  // the first tab hidden, still there
  EXPECT_EQ(TitleOf(frame), Widen("第二章 来信 - 小城的灯 - Windows Internet Explorer"));
  HWND view = ViewOfIe7(frame);
  ASSERT_NE(view, nullptr);
  ComPtr<IHTMLDocument2> document = DocumentOfView(view);
  ASSERT_TRUE(document);

  Bstr title, address;
  ASSERT_HRESULT_SUCCEEDED(document->get_title(title.Out()));
  EXPECT_EQ(Text(title), "第二章 来信 - 小城的灯");
  ASSERT_HRESULT_SUCCEEDED(document->get_URL(address.Out()));
  EXPECT_TRUE(Text(address).starts_with("file:///")) << Text(address);
  EXPECT_TRUE(Text(address).ends_with("story/chapter2.html")) << Text(address);

  // One by one: item(i, 0) and the text by name, in document order.
  ComPtr<IHTMLElementCollection> links;
  ASSERT_HRESULT_SUCCEEDED(document->get_links(links.Out()));
  LONG length = 0;
  ASSERT_HRESULT_SUCCEEDED(links->get_length(&length));
  const std::vector<std::string> expected = {"下一页精彩推荐：Lighthouse Notes", "目录", "上一页",
                                             "下一页"};
  ASSERT_EQ(length, LONG(expected.size()));
  for (LONG i = 0; i < length; ++i) {
    ComPtr<IDispatch> link = LinkAt(document.get(), i);
    ASSERT_TRUE(link) << i;
    EXPECT_EQ(std::string(TrimControlAndBlank(StringProperty(link.get(), L"outerText"))),
              expected[size_t(i)]);
  }
  ComPtr<IDispatch> beyond = LinkAt(document.get(), length);
  EXPECT_FALSE(beyond);
  // The text keeps the blanks the markup has around the label; href is absolute.
  ComPtr<IDispatch> next = LinkAt(document.get(), 3);
  EXPECT_EQ(StringProperty(next.get(), L"OUTERTEXT"), " 下一页 ");
  EXPECT_TRUE(StringProperty(next.get(), L"href").ends_with("story/chapter3.html"));
  EXPECT_EQ(StringProperty(next.get(), L"noSuchMember"), "<none>");

  // In one batch: _newEnum and a Next of many hands out every link at once.
  ComPtr<IUnknown> walker;
  ASSERT_HRESULT_SUCCEEDED(links->get__newEnum(walker.Out()));
  ComPtr<IEnumVARIANT> batch = walker.As<IEnumVARIANT>();
  ASSERT_TRUE(batch);
  VARIANT items[10];
  ULONG fetched = 0;
  EXPECT_EQ(batch->Next(10, items, &fetched), S_FALSE);  // fewer than asked for
  ASSERT_EQ(fetched, ULONG(expected.size()));
  for (ULONG i = 0; i < fetched; ++i) {
    ASSERT_EQ(V_VT(&items[i]), VT_DISPATCH);
    EXPECT_EQ(std::string(TrimControlAndBlank(StringProperty(V_DISPATCH(&items[i]), L"outerText"))),
              expected[i]);
    VariantClear(&items[i]);
  }

  // Up to the browser object: the page's address, the top window, the same document.
  ComPtr<IWebBrowser2> browser = BrowserOfDocument(document.get());
  ASSERT_TRUE(browser);
  EXPECT_EQ(LocationOf(browser.get()), Text(address));
  SHANDLE_PTR top = 0;
  ASSERT_HRESULT_SUCCEEDED(browser->get_HWND(&top));
  EXPECT_EQ(reinterpret_cast<HWND>(top), frame);
  ComPtr<IDispatch> parent, shown;
  ASSERT_HRESULT_SUCCEEDED(browser->get_Parent(parent.Out()));
  EXPECT_TRUE(parent);
  ASSERT_HRESULT_SUCCEEDED(browser->get_Document(shown.Out()));
  EXPECT_EQ(shown.As<IUnknown>().get(), document.As<IUnknown>().get());

  // A click follows the link: logged, loaded, and the window's title follows the page.
  ASSERT_HRESULT_SUCCEEDED(CallMethod(next.get(), L"click"));
  EXPECT_TRUE(process.WaitForLog("click", "story/chapter3.html", kWaitMs));
  EXPECT_TRUE(process.WaitForLog("navigate", "story/chapter3.html", kWaitMs));
  EXPECT_TRUE(WaitForTitle(frame, Widen("第三章 风暴 - 小城的灯 - Windows Internet Explorer")));
  EXPECT_TRUE(LocationOf(browser.get()).ends_with("story/chapter3.html"));
  // The old document still answers for its own page; the view now hands out the new one.
  Bstr old_title, new_title;
  ASSERT_HRESULT_SUCCEEDED(document->get_title(old_title.Out()));
  EXPECT_EQ(Text(old_title), "第二章 来信 - 小城的灯");
  ComPtr<IHTMLDocument2> current = DocumentOfView(view);
  ASSERT_TRUE(current);
  ASSERT_HRESULT_SUCCEEDED(current->get_title(new_title.Out()));
  EXPECT_EQ(Text(new_title), "第三章 风暴 - 小城的灯");
  // A click on a page no longer shown is logged but leads nowhere. A click on the shown page
  // after it leads somewhere; a navigation of the first would stand before that one.
  EXPECT_HRESULT_SUCCEEDED(CallMethod(LinkAt(document.get(), 2).get(), L"click"));
  EXPECT_TRUE(process.WaitForLog("click", "story/chapter1.html", kWaitMs));
  ComPtr<IDispatch> onward = LinkAt(current.get(), 3);
  ASSERT_TRUE(onward);
  EXPECT_HRESULT_SUCCEEDED(CallMethod(onward.get(), L"click"));
  EXPECT_TRUE(process.WaitForLog("navigate", "story/chapter4.html", kWaitMs));
  // The two tabs' pages, the first click's and the last one's.
  EXPECT_EQ(process.CountLog("navigate"), 4);
}

TEST(TestBrowserSmoke, FramesAreEmbeddedBrowsersWithDocumentsOfTheirOwn) {
  TestBrowserProcess process(
      TestBrowserOptions{.layout = "0", .pages = {TestPagePath("frames/index.html")}});
  ASSERT_TRUE(process.ready());
  ComPtr<IHTMLDocument2> document = DocumentOfView(ViewOfIe7(process.top_window()));
  ASSERT_TRUE(document);
  ComPtr<IOleContainer> container = document.As<IOleContainer>();
  ASSERT_TRUE(container);
  ComPtr<IEnumUnknown> embedded;
  ASSERT_HRESULT_SUCCEEDED(container->EnumObjects(OLECONTF_EMBEDDINGS, embedded.Out()));
  IUnknown* objects[100] = {};
  ULONG fetched = 0;
  embedded->Next(100, objects, &fetched);
  ASSERT_EQ(fetched, 3u);
  std::vector<ComPtr<IWebBrowser2>> frames;
  for (ULONG i = 0; i < fetched; ++i) {
    frames.push_back(ComPtr<IUnknown>::Adopt(objects[i]).As<IWebBrowser2>());
    ASSERT_TRUE(frames.back()) << i;
  }
  EXPECT_TRUE(LocationOf(frames[0].get()).ends_with("frames/header.html"));
  EXPECT_TRUE(LocationOf(frames[1].get()).ends_with("frames/content1.html"));
  EXPECT_TRUE(LocationOf(frames[2].get()).ends_with("frames/footer.html"));
  // A fresh enumeration, skipped to the second object.
  ASSERT_HRESULT_SUCCEEDED(container->EnumObjects(OLECONTF_EMBEDDINGS, embedded.Out()));
  ASSERT_EQ(embedded->Skip(1), S_OK);
  ComPtr<IUnknown> second;
  ASSERT_EQ(embedded->Next(1, second.Out(), nullptr), S_OK);
  EXPECT_EQ(second.get(), frames[1].As<IUnknown>().get());
  EXPECT_EQ(embedded->Skip(5), S_FALSE);

  // Select-all in the second frame.
  Variant zero = Variant::Int32(0), out;
  ASSERT_HRESULT_SUCCEEDED(frames[1]->ExecWB(OLECMDID_SELECTALL, OLECMDEXECOPT_DODEFAULT,
                                             zero.get(), out.get()));
  EXPECT_TRUE(process.WaitForLog("selectall", "frames/content1.html", kWaitMs));

  // The frame's own document: its "下一页" moves the frame only.
  ComPtr<IDispatch> frame_document;
  ASSERT_HRESULT_SUCCEEDED(frames[1]->get_Document(frame_document.Out()));
  ComPtr<IHTMLDocument2> content = frame_document.As<IHTMLDocument2>();
  ASSERT_TRUE(content);
  ComPtr<IDispatch> next = LinkAt(content.get(), 0);
  ASSERT_TRUE(next);
  EXPECT_EQ(StringProperty(next.get(), L"outerText"), "下一页");
  ASSERT_HRESULT_SUCCEEDED(CallMethod(next.get(), L"click"));
  EXPECT_TRUE(process.WaitForLog("navigate", "frames/content2.html", kWaitMs));
  EXPECT_TRUE(LocationOf(frames[1].get()).ends_with("frames/content2.html"));
  Bstr top_address;
  ASSERT_HRESULT_SUCCEEDED(document->get_URL(top_address.Out()));
  EXPECT_TRUE(Text(top_address).ends_with("frames/index.html"));
}

TEST(TestBrowserSmoke, NavigationsAskedFromOutside) {
  TestBrowserProcess process(
      TestBrowserOptions{.layout = "0", .pages = {TestPagePath("english/page1.html")}});
  ASSERT_TRUE(process.ready());
  HWND frame = process.top_window();
  ComPtr<IWebBrowser2> browser = BrowserOfDocument(DocumentOfView(ViewOfIe7(frame)).get());
  ASSERT_TRUE(browser);
  Variant address, none, blank;
  V_VT(address.get()) = VT_BSTR;
  V_BSTR(address.get()) = SysAllocString(L"page2.html");  // relative to the page shown
  ASSERT_HRESULT_SUCCEEDED(browser->Navigate2(address.get(), none.get(), none.get(), none.get(),
                                              none.get()));
  EXPECT_TRUE(process.WaitForLog("navigate", "english/page2.html", kWaitMs));
  EXPECT_TRUE(WaitForTitle(frame, L"Lighthouse Notes, page 2 - Windows Internet Explorer"));

  // "_blank" opens a new tab, which becomes the shown one; an address that is no file gives a
  // blank page that carries it.
  V_VT(blank.get()) = VT_BSTR;
  V_BSTR(blank.get()) = SysAllocString(L"_blank");
  Bstr elsewhere(L"http://elsewhere.example/next");
  ASSERT_HRESULT_SUCCEEDED(browser->Navigate(elsewhere.get(), none.get(), blank.get(), none.get(),
                                             none.get()));
  EXPECT_TRUE(process.WaitForLog("newwindow", "http://elsewhere.example/next", kWaitMs));
  EXPECT_TRUE(process.WaitForLog("navigate", "http://elsewhere.example/next", kWaitMs));
  EXPECT_EQ(CountChildren(frame, L"TabWindowClass"), 2);
  ComPtr<IWebBrowser2> shown = BrowserOfDocument(DocumentOfView(ViewOfIe7(frame)).get());
  ASSERT_TRUE(shown);
  EXPECT_EQ(LocationOf(shown.get()), "http://elsewhere.example/next");
}

TEST(TestBrowserSmoke, APublishedFolderHasWebAddresses) {
  TestBrowserProcess process(TestBrowserOptions{.layout = "0",
                                                .pages = {TestPagePath("story/chapter1.html")},
                                                .base_url = "http://novel.example/story"});
  ASSERT_TRUE(process.ready());
  ComPtr<IHTMLDocument2> document = DocumentOfView(ViewOfIe7(process.top_window()));
  ASSERT_TRUE(document);
  ComPtr<IWebBrowser2> browser = BrowserOfDocument(document.get());
  ASSERT_TRUE(browser);
  EXPECT_EQ(LocationOf(browser.get()), "http://novel.example/story/chapter1.html");
  ComPtr<IDispatch> next = LinkAt(document.get(), 2);
  ASSERT_TRUE(next);
  EXPECT_EQ(StringProperty(next.get(), L"href"), "http://novel.example/story/chapter2.html");
  ASSERT_HRESULT_SUCCEEDED(CallMethod(next.get(), L"click"));
  EXPECT_TRUE(process.WaitForLog("navigate", "http://novel.example/story/chapter2.html", kWaitMs));
  // The web address was served from the folder: the chapter's own title.
  EXPECT_TRUE(WaitForTitle(process.top_window(),
                           Widen("第二章 来信 - 小城的灯 - Windows Internet Explorer")));
}

TEST(TestBrowserSmoke, StopsAnsweringOnceAfterTheHandOut) {
  TestBrowserProcess process(TestBrowserOptions{
      .layout = "0", .pages = {TestPagePath("english/page1.html")}, .hang_ms = 3000});
  ASSERT_TRUE(process.ready());
  HWND view = ViewOfIe7(process.top_window());
  ComPtr<IHTMLDocument2> document = DocumentOfView(view);
  ASSERT_TRUE(document);
  Bstr title;
  DWORD start = GetTickCount();
  ASSERT_HRESULT_SUCCEEDED(document->get_title(title.Out()));
  DWORD blocked = GetTickCount() - start;
  // A lower bound only: the call waited for the hang to end.
  EXPECT_GE(blocked, 2500u);
  EXPECT_EQ(Text(title), "Lighthouse Notes, page 1");
  EXPECT_TRUE(process.WaitForLog("hang", "3000", kWaitMs));  // logged as it began
  // Once only: the next hand-out and calls are answered as usual.
  ComPtr<IHTMLDocument2> again = DocumentOfView(view);
  ASSERT_TRUE(again);
  start = GetTickCount();
  ASSERT_HRESULT_SUCCEEDED(again->get_title(title.Out()));
  EXPECT_LT(GetTickCount() - start, 2500u);
  EXPECT_EQ(process.CountLog("hang"), 1);
}

}  // namespace
}  // namespace tovanel
