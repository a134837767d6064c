#include "testing/page_generator.h"

#include <random>

namespace tovanel::testing {
namespace {

// Words made of the labels, their parts and their look-alikes ...
const std::vector<std::string> kLabelWords = {
    "下一页", "下",        "一",        "页",   "一页", "上一页", "下一章", "Next", "NEXT",
    "nExT",   "next page", "Next Page", "Page", "»",    "第2页",  "1",      "Ärger"};
// ... and the ordinary words most link texts are made of.
const std::vector<std::string> kPlainWords = {
    "第十二章 风起", "Chapter", "回复", "目录", "首页", "Forum", "x", "论坛", "2024-05-01", "作者"};

class Maker {
 public:
  explicit Maker(std::uint32_t seed) : rng_(seed) {}

  GeneratedPage Make(int max_links) {
    page_.label = Pick(GeneratedLabels());
    page_.has_base = Chance(0.1);
    markup("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>page</title>");
    if (page_.has_base) markup("<base href=\"http://other.example/base/\">");
    markup("</head><body>\n");
    const int count = Between(0, max_links);
    for (int k = 0; k < count; ++k) {
      Separator();
      Link(/*nested=*/false);
    }
    Separator();
    markup("\n</body></html>\n");
    return std::move(page_);
  }

 private:
  struct Open {
    size_t link;
    bool broken;  // left without an end tag: the next anchor closes it
  };

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  const std::string& Pick(const std::vector<std::string>& from) {
    return from[size_t(Between(0, int(from.size()) - 1))];
  }

  void markup(std::string_view text) { page_.markup += text; }
  // Text that engines render: it joins every anchor open in the document.
  void Rendered(std::string_view text) {
    for (const Open& open : open_) page_.links[open.link].text += text;
  }

  std::string NextHref() {
    const std::string n = std::to_string(next_href_++);
    switch (Between(0, 6)) {
      case 0:
        return "sub/s" + n + ".html";
      case 1:
        return "../up" + n + ".html";
      case 2:
        return "http://site.example/abs" + n + ".html";
      case 3:
        return "list.html?page=" + n + "&x=1";  // written with &amp;
      case 4:
        return "#part" + n;
      case 5:
        return "p" + n + ".html?q=a b";
      default:
        return "p" + n + ".html";
    }
  }

  static std::string EscapeAttribute(const std::string& value) {
    std::string out;
    for (char c : value) out += c == '&' ? "&amp;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
  }

  void Link(bool nested) {
    // A new anchor ends those left without an end tag.
    std::erase_if(open_, [](const Open& open) { return open.broken; });
    page_.links.push_back({NextHref(), "", false});
    const size_t link = page_.links.size() - 1;
    const std::string& href = page_.links[link].href;
    switch (Between(0, 3)) {
      case 0:
        markup("<A HREF=\"" + EscapeAttribute(href) + "\">");
        break;
      case 1:
        markup("<a class=\"nav\" href='" + EscapeAttribute(href) + "' title=\"下一页\">");
        break;
      default:
        markup("<a href=\"" + EscapeAttribute(href) + "\">");
    }
    open_.push_back({link, false});
    const int pieces = Chance(0.1) ? 0 : Between(1, 4);
    if (pieces == 0 && !LabelContent(link)) return;
    bool holds_link = false;
    for (int i = 0; i < pieces; ++i) {
      Piece();
      if (!nested && Chance(0.04)) {
        Link(/*nested=*/true);
        holds_link = true;
      }
    }
    // Anchors nest only in a document built by script, whose markup always closes them; an
    // anchor of a page's source may lack its end tag.
    if (!nested && !holds_link && Chance(0.07)) {
      for (Open& open : open_)
        if (open.link == link) open.broken = true;
      return;
    }
    markup("</a>");
    std::erase_if(open_, [link](const Open& open) { return open.link == link; });
  }

  // A piece of a link's content: mostly a word, otherwise one of the ways a text gets made,
  // now and then one that engines render from outside the text.
  void Piece() {
    const std::string& word = Chance(0.35) ? Pick(kLabelWords) : Pick(kPlainWords);
    if (Chance(0.6)) {
      markup(word);
      Rendered(word);
    } else if (Chance(0.12)) {
      RarePiece(word);
    } else {
      CommonPiece(word);
    }
  }

  void CommonPiece(const std::string& word) {
    switch (Between(0, 14)) {
      case 0:
        markup(" ");
        Rendered(" ");
        return;
      case 1:
        markup("\n    ");
        Rendered(" ");
        return;
      case 2:
        markup("&nbsp;");
        Rendered("\xC2\xA0");
        return;
      case 3:
        markup("&#19979;&#x4E00;&#39029<i></i>");
        Rendered("下一页");
        return;
      case 4:
        markup("&#78;ext");
        Rendered("Next");
        return;
      case 5:
        markup("<b>" + word + "</b>");
        Rendered(word);
        return;
      case 6:
        markup("<font color=\"red\">" + word + "</font>");
        Rendered(word);
        return;
      case 7: {
        markup("<span style=\"display:none\">" + word + "</span>");
        if (Chance(0.3)) Rendered(word);  // an engine that shows it after all
        return;
      }
      case 8: {
        markup("<img src=\"i.gif\" alt=\"" + word + "\">");
        if (Chance(0.5)) Rendered(word);
        return;
      }
      case 9:
        markup("<br>");
        Rendered("\r\n");
        return;
      case 10:
        markup("<!-- " + word + " -->");
        return;
      case 11:
        markup("&amp;&lt;");
        Rendered("&<");
        return;
      case 12:
        markup("&copy2024");
        Rendered(
            "\xC2\xA9"
            "2024");
        return;
      case 13:
        markup("<div>" + word + "</div>");
        Rendered(" " + word + " ");
        return;
      default:
        markup("<span>" + word + "</span>");
        Rendered(word);
        return;
    }
  }

  void RarePiece(const std::string& word) {
    switch (Between(0, 3)) {
      case 0: {
        markup("<input type=\"button\" value=\"" + word + "\">");
        if (Chance(0.5)) Rendered(word);
        return;
      }
      case 1:
        markup("<q>" + word + "</q>");
        Rendered("\u201C" + word + "\u201D");
        return;
      case 2:
        markup("<script>document.write('<a href=\"w.html\">下一页</a>');</script>");
        return;
      default:
        markup("<div>" + word);
        Rendered(word);
        return;  // left open
    }
  }

  // A link whose text is the page's label, as pages write it. False when it wrote the link's
  // end tag itself.
  bool LabelContent(size_t link) {
    const std::string& label = page_.label;
    switch (Between(0, 7)) {
      case 5:  // a control or an image whose value or alternative text the engine shows
        markup("<input type=\"submit\" value=\"" + label + "\">");
        Rendered(label);
        return true;
      case 6:
        markup("<img src=\"next.gif\" alt=\"" + label + "\">");
        Rendered(label);
        return true;
      case 7:
        // An end tag inside a <div> that the page reader cannot apply: its link runs on over
        // the label. A document's engine ends the link there.
        markup("<div></a>");
        std::erase_if(open_, [link](const Open& open) { return open.link == link; });
        markup(label + "</div>");
        Rendered(label);
        return false;
      case 0:
        markup("\n  " + label + " ");
        Rendered(" " + label + " ");
        return true;
      case 1:
        markup("<b>" + label + "</b>");
        Rendered(label);
        return true;
      case 2: {
        std::string upper = label;
        for (char& c : upper)
          if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        markup(upper);
        Rendered(upper);
        return true;
      }
      case 3:
        if (label == "下一页") {
          markup("&#19979;&#x4E00;&#39029<i></i>");
          Rendered(label);
          return true;
        }
        [[fallthrough]];
      default:
        markup(label);
        Rendered(label);
        return true;
    }
  }

  // What stands between links: blanks, line breaks, paragraphs, label text outside any link,
  // a <noscript> link, an image-map area.
  void Separator() {
    switch (Between(0, 11)) {
      case 0:
        markup(" | ");
        Rendered(" | ");
        return;
      case 1:
        markup("<br>\n");
        Rendered("\r\n");
        return;
      case 2:
        markup("<p>");
        Rendered(" ");
        return;
      case 3:
        markup("</p>\n");
        Rendered(" ");
        return;
      case 4:
        markup("下一页");
        Rendered("下一页");
        return;
      case 5:
        markup("<div>Next</div>");
        Rendered(" Next ");
        return;
      case 6:
        markup("<noscript><a href=\"noscript.html\">下一页</a></noscript>");
        return;
      case 7: {
        page_.links.push_back({"area" + std::to_string(next_href_++) + ".html", "", true});
        markup("<map name=\"m\"><area shape=\"rect\" coords=\"0,0,9,9\" href=\"" +
               page_.links.back().href + "\" alt=\"下一页\"></map>");
        return;
      }
      default:
        markup("\n");
        Rendered(" ");
        return;
    }
  }

  std::mt19937 rng_;
  GeneratedPage page_;
  std::vector<Open> open_;
  int next_href_ = 1;
};

}  // namespace

const std::vector<std::string>& GeneratedLabels() {
  static const std::vector<std::string> labels = {"下一页", "Next", "next page", "下一章",
                                                  "»",      "1",    "下一页 ",   "Ärger"};
  return labels;
}

GeneratedPage GeneratePage(std::uint32_t seed, int max_links) {
  return Maker(seed).Make(max_links);
}

}  // namespace tovanel::testing
