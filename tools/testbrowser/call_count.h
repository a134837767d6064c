#pragma once
#include <windows.h>

namespace tovanel::testbrowser {

// The calls other processes make on this process's page objects, counted where COM delivers
// them: a channel hook sees every incoming call, whatever interface it is on (IDispatch's
// GetIDsOfNames and Invoke, every interface method of documents, collections, elements,
// windows and browsers, and COM's own reference counting on those objects, IRemUnknown). The
// document handed out for WM_HTML_GETOBJECT counts as one call more.
//
// The count is read with the registered message kCallCountMessage sent to a view window
// ("Internet Explorer_Server"): the answer is the count so far; with wParam 1 the program also
// logs a line "calls N".
namespace CallCount {

inline constexpr const wchar_t* kMessageName = L"TovanelTestBrowserCalls";

// Registers the hook; once, on the thread that serves the objects, after COM is started.
void Start();
// Calls served so far, and of them those of reference counting.
long Served();
long ReferenceCalls();
void DocumentHandedOut();

}  // namespace CallCount

}  // namespace tovanel::testbrowser
