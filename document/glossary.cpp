/*
 * Finds glossary terms in English text and checks that a translation holds a rendering of each.
 * The constructor prepares folded copies of terms and renderings once, and the searches fold their
 * input the same way, so plain byte search does the matching. The folded lists run parallel to the
 * terms, and one index serves all three.
 */
#include "document/glossary.h"

#include <algorithm>

#include "transcoding/cp1251.h"
#include "transcoding/lookalikes.h"

namespace korvat {

namespace {

std::string Upper(std::string_view text) { return Cp1251UpperCase(text); }

std::string UpperFolded(std::string_view text) {
    std::string folded = Cp1251UpperCase(text);
    for (char& c : folded) c = static_cast<char>(FoldLookalikeByte(static_cast<unsigned char>(c)));
    return folded;
}

bool WordAt(std::string_view text, std::size_t at) {
    return at < text.size() && IsWordByte(static_cast<unsigned char>(text[at]));
}

// Whether `needle` stands at `at` as whole words.
bool WholeAt(std::string_view text, std::size_t at, std::size_t length) {
    // An edge fails only when the bytes on both sides of it are word bytes: "BALL" in "BALLAS" is
    // refused at its end, between L and A.
    if (at > 0 && WordAt(text, at - 1) && WordAt(text, at)) return false;
    const std::size_t end = at + length;
    return !(end > 0 && WordAt(text, end - 1) && WordAt(text, end));
}

void AddPlaces(std::string_view text, std::string_view term, std::size_t index,
               std::vector<TermAt>& places) {
    // An empty term would be found at every position.
    if (term.empty()) return;
    for (std::size_t at = text.find(term); at != std::string_view::npos;
         at = text.find(term, at + 1))
        if (WholeAt(text, at, term.size())) places.push_back({{at, term.size()}, index});
}

}  // namespace

Glossary::Glossary(std::vector<GlossaryTerm> terms) : terms_(std::move(terms)) {
    for (const GlossaryTerm& term : terms_) {
        folded_english_.push_back(Upper(term.English));
        auto& renderings = folded_renderings_.emplace_back();
        // Empty renderings are dropped because an empty string is found in any text and would make
        // the term count as rendered.
        for (const std::string& rendering : term.Renderings)
            if (!rendering.empty()) renderings.push_back(UpperFolded(rendering));
    }
}

std::vector<TermAt> Glossary::FindTerms(std::string_view english) const {
    // Places are found in the upper-cased copy but returned as positions in `english`, so
    // upper-casing must keep every byte in its place.
    const std::string text = Upper(english);
    std::vector<TermAt> places;
    for (std::size_t t = 0; t < terms_.size(); ++t) AddPlaces(text, folded_english_[t], t, places);
    std::sort(places.begin(), places.end(), [](const TermAt& a, const TermAt& b) {
        if (a.Span.Start != b.Span.Start) return a.Span.Start < b.Span.Start;
        return a.Span.Length > b.Span.Length;
    });
    std::vector<TermAt> kept;
    // With the longer place sorted first, "GROVE STREET" at 0 is kept up to 12 and drops both
    // "GROVE" at 0 and "STREET" at 6.
    for (const TermAt& place : places)
        if (kept.empty() || place.Span.Start >= kept.back().Span.Start + kept.back().Span.Length)
            kept.push_back(place);
    return kept;
}

std::vector<std::size_t> Glossary::MissingTerms(std::string_view english,
                                                std::string_view translation) const {
    std::vector<std::size_t> missing;
    const std::string text = Upper(english);
    std::string shown;  // folded only when a term is there
    for (std::size_t t = 0; t < terms_.size(); ++t) {
        std::vector<TermAt> places;
        // Each term is looked for by itself, so one lying inside a longer term is still checked,
        // unlike in FindTerms.
        AddPlaces(text, folded_english_[t], t, places);
        if (places.empty()) continue;
        if (shown.empty()) shown = UpperFolded(translation);
        const auto& renderings = folded_renderings_[t];
        // A term left without renderings is reported whenever the English text holds it.
        const bool rendered =
            std::any_of(renderings.begin(), renderings.end(),
                        [&](const std::string& r) { return shown.find(r) != std::string::npos; });
        if (!rendered) missing.push_back(t);
    }
    return missing;
}

std::string TermDescription(const GlossaryTerm& term) {
    std::string text = term.English + " (";
    for (std::size_t i = 0; i < term.Renderings.size(); ++i)
        text += (i ? "|" : "") + term.Renderings[i];
    text += ")";
    if (!term.Note.empty()) text += ": " + term.Note;
    return text;
}

}  // namespace korvat
