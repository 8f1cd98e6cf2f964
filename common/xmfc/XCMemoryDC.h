#pragma once

#include <memory>

#include <wx/dcmemory.h>

// A memory device context borrowed from the MemoryDcPool for the life of the object.
// Pooled contexts hold no bitmap: the destructor selects the context's initial (empty)
// bitmap back before it returns the context, so no pooled context keeps a bitmap of its
// last owner alive or draws into one that is gone.
class XCMemoryDC {
public:
  XCMemoryDC();
  ~XCMemoryDC();
  XCMemoryDC(const XCMemoryDC&) = delete;
  XCMemoryDC& operator=(const XCMemoryDC&) = delete;

  wxMemoryDC& Dc() { return *context_; }
  const wxMemoryDC& Dc() const { return *context_; }
  wxMemoryDC* operator->() { return context_.get(); }

  // Selects the context's initial bitmap back, releasing the one its owner selected.
  void SelectInitialBitmap();

private:
  std::unique_ptr<wxMemoryDC> context_;
};
