#pragma once
#include <windows.h>
#include <oleidl.h>
#include <servprov.h>

#include <memory>
#include <vector>

#include "browser.h"
#include "document_stubs.h"

namespace tovanel::testbrowser {

// The document of one loaded page (IHTMLDocument2). It is also the OLE container of the page's
// frames: EnumObjects with OLECONTF_EMBEDDINGS lists their browser objects in page order. Its
// IHTMLDocument3 (documentElement) comes as a separate object (document_root.h); by name, its
// IDispatch serves the members of both, as the engine's document does.
class Document final : public DocumentStubs,
                       public IOleContainer,
                       public IServiceProvider,
                       public RefCounted {
 public:
  Document(Ref<Browser> browser, std::shared_ptr<const LoadedPage> page);

  void AddFrame(Ref<Browser> frame) { frames_.push_back(std::move(frame)); }
  // The browser left this page: its frames leave theirs too, and the references between
  // them end, so nothing keeps the old page alive but the callers that still hold it.
  void Unload();

  const LoadedPage& page() const { return *page_; }
  Browser& browser() const { return *browser_; }
  const std::vector<Ref<Browser>>& frames() const { return frames_; }
  bool IsCurrent() const { return browser_->document().get() == this; }
  // Follows link `index` as a user's click does: logs it, then navigates where it points.
  void ClickLink(int index);
  // The link's address, resolved against the page's address (what the engine's href gives).
  std::string LinkAddress(int index) const;

  // IUnknown, IDispatch
  STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
  TB_REFCOUNT_METHODS
  STDMETHODIMP GetTypeInfoCount(UINT* count) override;
  STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* exception, UINT* arg_error) override;

  // IHTMLDocument2
  STDMETHODIMP get_Script(IDispatch** p) override;
  STDMETHODIMP get_links(IHTMLElementCollection** p) override;
  STDMETHODIMP get_title(BSTR* p) override;
  STDMETHODIMP get_readyState(BSTR* p) override;
  STDMETHODIMP get_frames(IHTMLFramesCollection2** p) override;
  STDMETHODIMP get_URL(BSTR* p) override;
  STDMETHODIMP get_domain(BSTR* p) override;
  STDMETHODIMP get_charset(BSTR* p) override;
  STDMETHODIMP get_defaultCharset(BSTR* p) override;
  STDMETHODIMP get_parentWindow(IHTMLWindow2** p) override;
  STDMETHODIMP toString(BSTR* p) override;

  // IParseDisplayName, IOleContainer
  STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override;
  STDMETHODIMP EnumObjects(DWORD flags, IEnumUnknown** out) override;
  STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

  // IServiceProvider: the hosting browser, as the document's window gives it.
  STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override;

 private:
  ~Document() override = default;

  Ref<Browser> browser_;
  std::shared_ptr<const LoadedPage> page_;
  std::vector<Ref<Browser>> frames_;
};

// QueryService for the browser services the engine offers from a page: SID_SWebBrowserApp
// (the same identifier as IWebBrowserApp) and IWebBrowser2 itself.
HRESULT QueryBrowserService(Browser& browser, REFGUID service, REFIID iid, void** out);

}  // namespace tovanel::testbrowser
