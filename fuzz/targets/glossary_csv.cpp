// A glossary CSV as a user may choose it: any bytes. Parsing either refuses
// the file with a GxtError or gives terms that each have an English text and
// at least one rendering; finding them in any text stays within it.

#include "base/errors.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "interchange/glossary_file.h"

namespace korvat::fuzz {

void GlossaryCsvTarget(std::string_view data) {
    Glossary glossary;
    try {
        glossary = ParseGlossaryCsv(data, "glossary.csv");
    } catch (const GxtError&) {
        return;
    }
    for (const GlossaryTerm& term : glossary.Terms()) {
        Require(!term.English.empty(), "a term without its English text");
        Require(!term.Renderings.empty(), "a term without a rendering");
        for (const std::string& rendering : term.Renderings)
            Require(!rendering.empty(), "an empty rendering");
    }
    // The input itself as an English text and as a translation.
    std::size_t end = 0;
    for (const TermAt& at : glossary.FindTerms(data)) {
        Require(at.Span.Start >= end, "terms found overlap or go back");
        Require(at.Span.Start + at.Span.Length <= data.size(), "a term found past the text");
        Require(at.Term < glossary.Terms().size(), "a term found that the glossary lacks");
        end = at.Span.Start + at.Span.Length;
    }
    for (const std::size_t term : glossary.MissingTerms(data, data))
        Require(term < glossary.Terms().size(), "a missing term that the glossary lacks");
}

}  // namespace korvat::fuzz
