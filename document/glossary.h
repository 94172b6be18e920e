#pragma once
// The glossary: how names of people, gangs and places are rendered, one way
// throughout. A term stands in an English text as a whole word (or words),
// letter case ignored; its translation holds it when it holds one of its
// renderings anywhere, letter case ignored and look-alike letters folded
// (a rendering may be inflected around it, and font maps store many
// Cyrillic letters through Latin codes). Texts are Windows-1251 bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "document/text_matcher.h"

namespace korvat {

struct GlossaryTerm {
    std::string English;
    std::vector<std::string> Renderings;  // alternatives; a translation needs one
    std::string Note;                     // empty: none
    bool operator==(const GlossaryTerm&) const = default;
};

struct TermAt {
    TextSpan Span;
    std::size_t Term = 0;  // its index in Terms()
    bool operator==(const TermAt&) const = default;
};

class Glossary {
  public:
    Glossary() = default;
    explicit Glossary(std::vector<GlossaryTerm> terms);

    const std::vector<GlossaryTerm>& Terms() const { return terms_; }
    bool Empty() const { return terms_.empty(); }

    // Every place a term stands in the English text, by position; where two
    // overlap the earlier (then the longer) is kept.
    std::vector<TermAt> FindTerms(std::string_view english) const;
    // The terms the English text holds whose renderings the translation
    // lacks, in glossary order, each once.
    std::vector<std::size_t> MissingTerms(std::string_view english,
                                          std::string_view translation) const;

  private:
    std::vector<GlossaryTerm> terms_;
    std::vector<std::string> folded_english_;                  // upper case
    std::vector<std::vector<std::string>> folded_renderings_;  // upper case, look-alikes folded
};

// "Term (rendering|rendering)" for a tooltip or a finding; the note after it.
std::string TermDescription(const GlossaryTerm& term);

}  // namespace korvat
