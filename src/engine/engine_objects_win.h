#pragma once
#include <exdisp.h>
#include <mshtml.h>

#include <memory>

#include "engine/browser_engine.h"
#include "engine/dispatch_win.h"
#include "engine/remote_calls_win.h"

// The engine port's objects over remote references; made by the adapters of engine_win.cpp,
// browser_win.cpp and links_win.cpp for one another.
namespace tovanel::engine {

using CallsPtr = std::shared_ptr<RemoteCalls>;

// A browser object keeps the member numbers its pages use (see BrowserDispIds) and hands them to
// its documents, their collections and elements; a frame shares those of its page's browser.
std::unique_ptr<Browser> MakeBrowser(CallsPtr calls, Remote<IWebBrowser2> browser,
                                     DispIdsPtr ids = nullptr);
std::unique_ptr<Document> MakeDocument(CallsPtr calls, Remote<IDispatch> document, DispIdsPtr ids);
// `links` is the collection as its IDispatch, which serves length and item by name.
std::unique_ptr<LinkCollection> MakeLinkCollection(CallsPtr calls, Remote<IDispatch> links,
                                                   DispIdsPtr ids);

}  // namespace tovanel::engine
