#pragma once
#include <windows.h>
#include <servprov.h>

#include "document.h"
#include "window_stubs.h"

namespace tovanel::testbrowser {

// The window object of a document (IHTMLWindow2): its frames collection, its parent and top,
// and, as a service provider, the browser object that hosts the page (SID_SWebBrowserApp).
class HtmlWindow final : public WindowStubs, public IServiceProvider, public RefCounted {
 public:
  explicit HtmlWindow(Ref<Document> document) : document_(std::move(document)) {}

  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  TB_TYPELIB_DISPATCH(IHTMLWindow2, kMshtmlLibrary)

  // IHTMLFramesCollection2
  STDMETHODIMP item(VARIANT* index, VARIANT* result) override;
  STDMETHODIMP get_length(LONG* p) override;
  // IHTMLWindow2
  STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override;
  STDMETHODIMP get_closed(VARIANT_BOOL* p) override;
  STDMETHODIMP get_name(BSTR* p) override;
  STDMETHODIMP get_parent(IHTMLWindow2** p) override;
  STDMETHODIMP get_self(IHTMLWindow2** p) override;
  STDMETHODIMP get_top(IHTMLWindow2** p) override;
  STDMETHODIMP get_window(IHTMLWindow2** p) override;
  STDMETHODIMP navigate(BSTR url) override;
  STDMETHODIMP get_document(IHTMLDocument2** p) override;
  STDMETHODIMP toString(BSTR* p) override;

  // IServiceProvider
  STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override;

 private:
  ~HtmlWindow() override = default;
  // The window of the document `browser` shows; null when it shows none.
  static HtmlWindow* WindowOf(Browser& browser);

  Ref<Document> document_;
};

}  // namespace tovanel::testbrowser
