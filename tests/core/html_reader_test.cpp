/*
 * Drives ReadHtml with a handler that writes each Start, End and Text event into one string, so a
 * whole reading can be compared at once. The tests check implied elements, skipping and gathering
 * of content, the balance of starts and ends on broken markup, and that an exception from the
 * handler passes out of ReadHtml. Recorder chooses how each element's content is read by name, and
 * depth counts starts not yet ended.
 */
#include "links/html_reader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tovanel::html {
namespace {

// Writes the events as "<name>", "</name>" and the text, and passes over or gathers the
// content of the elements it is told to.
class Recorder : public HtmlHandler {
 public:
  // Only the href and id attributes are written. The result for the element's content is kSkip for
  // the skip name, kText for the gather name, and kWalk otherwise.
  Content Start(const Element& element) override {
    std::string name(element.Name());
    events += "<" + name;
    for (const char* attribute : {"href", "id"})
      if (auto value = element.Attribute(attribute))
        events += " " + std::string(attribute) + "=" + std::string(*value);
    events += ">";
    ++depth;
    if (name == skip) return Content::kSkip;
    if (name == gather) return Content::kText;
    return Content::kWalk;
  }
  // For a gathered element, End carries the text collected from its content, which is written in
  // brackets.
  void End(std::string_view name, std::string_view text) override {
    --depth;
    events += "</" + std::string(name) + ">";
    if (!text.empty()) events += "[" + std::string(text) + "]";
  }
  void Text(std::string_view text) override {
    // The default throw_at is a control character that no test text contains, so Text throws only
    // when a test sets it.
    if (text == throw_at) throw std::runtime_error("handler failed");
    events += text;
  }

  std::string events;
  int depth = 0;
  std::string skip, gather, throw_at = "\x01";
};

// The html and body elements are reported though never written. Tag and attribute names are
// lower-cased, "&amp;" decodes, and an attribute without a value has an empty value.
TEST(HtmlReader, ReportsImpliedElementsAndAttributes) {
  Recorder recorder;
  ReadHtml("<A HREF='x?a=1&amp;b' id>t</a>", recorder);
  EXPECT_EQ(recorder.events, "<html><body><a href=x?a=1&b id=>t</a></body></html>");
  EXPECT_EQ(recorder.depth, 0);
}

// The gathered title reports no inner events; its text, with the reference decoded, arrives in
// End. The skipped div reports only its start and end, and the title is placed inside the implied
// head.
TEST(HtmlReader, PassesOverOrGathersContent) {
  Recorder recorder;
  recorder.skip = "div";
  recorder.gather = "title";
  ReadHtml("<title>a<b>b</b>&lt;</title><div>x<p>y</p><a href=z>z</a></div>after", recorder);
  EXPECT_EQ(recorder.events,
            "<html><head><title></title>[ab<]</head><body><div></div>after</body></html>");
  EXPECT_EQ(recorder.depth, 0);
}

// Each Start must be matched by an End, even on misnested tags, stray end tags, a repeated html or
// content left open.
TEST(HtmlReader, StartsAndEndsBalanceOnBrokenMarkup) {
  for (const char* markup : {"<b><i>x</b></i>", "</p></div><p>", "<table><td>a<tr>b</table>c",
                             "<a href=1>a<a href=2>b", "<ul><li>1<li>2", "<html><html><body>"}) {
    Recorder recorder;
    ReadHtml(markup, recorder);
    EXPECT_EQ(recorder.depth, 0) << markup;
  }
}

// Nothing after the failing text is reported, and a new reading with another handler starts fresh.
TEST(HtmlReader, HandlerExceptionEndsTheReadingAndIsPassedOn) {
  Recorder recorder;
  recorder.throw_at = "boom";
  EXPECT_THROW(ReadHtml("<p>before</p><p>boom</p><p>after</p>", recorder), std::runtime_error);
  EXPECT_EQ(recorder.events.find("after"), std::string::npos);
  // The next reading is not disturbed.
  Recorder next;
  ReadHtml("<p>fine</p>", next);
  EXPECT_EQ(next.events, "<html><body><p>fine</p></body></html>");
}

}  // namespace
}  // namespace tovanel::html
