/*
 * Default ReadLink: fetches one element through Item, then its rendered text and address if it
 * exists.
 */
#include "engine/browser_engine.h"

namespace tovanel::engine {

LinkCollection::LinkRead LinkCollection::ReadLink(int position) {
  LinkRead read;
  read.element = Item(position);
  if (!read.element) return read;
  read.text = read.element->OuterText();
  read.href = read.element->Href();
  return read;
}

}  // namespace tovanel::engine
