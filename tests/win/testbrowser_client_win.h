#pragma once
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include <string>

#include "engine/com_ptr_win.h"

// A bare client of IE-engine pages in another process, for the tests that speak to the test
// browser through the engine's interfaces themselves rather than through the adapters.
namespace tovanel::testing {

// The visible child of `parent` of that class (the current tab); nullptr when none is.
HWND VisibleChild(HWND parent, const wchar_t* class_name);
int CountChildren(HWND parent, const wchar_t* class_name);
// IEFrame -> visible TabWindowClass -> Shell DocObject View -> Internet Explorer_Server.
HWND ViewOfIe7(HWND frame);
// WM_HTML_GETOBJECT and ObjectFromLresult; empty on failure.
engine::ComPtr<IHTMLDocument2> DocumentOfView(HWND view);
// A string property read by name through IDispatch; "<none>" for an unknown name, "<error>"
// when the read fails.
std::string StringProperty(IDispatch* object, const wchar_t* name);
HRESULT CallMethod(IDispatch* object, const wchar_t* name);
// item(index, 0) of the document's links.
engine::ComPtr<IDispatch> LinkAt(IHTMLDocument2* document, LONG index);
// parentWindow, IServiceProvider, QueryService(SID_SWebBrowserApp) as IWebBrowser2.
engine::ComPtr<IWebBrowser2> BrowserOfDocument(IHTMLDocument2* document);
std::string LocationOf(IWebBrowser2* browser);
std::wstring TitleOf(HWND window);

}  // namespace tovanel::testing
