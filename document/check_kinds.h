#pragma once
// The kinds of finding a check of a translation knows, in one table: the
// name the companion prints and --disable takes, the key that switches the
// kind in the settings file's checks section, and the caption the editor
// shows. The table's order is the order in which an entry's findings print.
// A new kind is a row here and its check in quality_check.h.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "document/translation_check.h"

namespace korvat {

struct CheckKindInfo {
    FindingKind Kind;
    std::string_view Name;        // "tokens", "spelling", ...
    std::string_view SettingKey;  // "Tokens", "Spelling", ...
    std::string_view Caption;     // "Tokens differ", "Spelling", ...
};

// Every kind, in the order findings of one entry print.
std::span<const CheckKindInfo> CheckKinds();
const CheckKindInfo& CheckKindOf(FindingKind kind);
// The kind so named, nullptr when none is.
const CheckKindInfo* CheckKindNamed(std::string_view name);

// Which kinds a check reports; every kind is on until switched off.
class CheckKindSet {
  public:
    static constexpr std::size_t kCount = static_cast<std::size_t>(FindingKind::Glossary) + 1;

    bool On(FindingKind kind) const { return !off_[Index(kind)]; }
    void Set(FindingKind kind, bool on) { off_[Index(kind)] = !on; }
    bool operator==(const CheckKindSet&) const = default;

  private:
    static std::size_t Index(FindingKind kind) { return static_cast<std::size_t>(kind); }
    std::array<bool, kCount> off_{};
};

}  // namespace korvat
