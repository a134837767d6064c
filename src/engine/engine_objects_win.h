#pragma once
#include <exdisp.h>
#include <mshtml.h>

#include <memory>

#include "engine/browser_engine.h"
#include "engine/remote_calls_win.h"

// The engine port's objects over remote references; made by the adapters of engine_win.cpp,
// browser_win.cpp and links_win.cpp for one another.
namespace tovanel::engine {

using CallsPtr = std::shared_ptr<RemoteCalls>;

std::unique_ptr<Browser> MakeBrowser(CallsPtr calls, Remote<IWebBrowser2> browser);
std::unique_ptr<Document> MakeDocument(CallsPtr calls, Remote<IDispatch> document);
std::unique_ptr<LinkCollection> MakeLinkCollection(CallsPtr calls,
                                                   Remote<IHTMLElementCollection> links);

}  // namespace tovanel::engine
