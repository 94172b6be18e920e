// The record of changes: making, taking back and making again the edits of
// a change, and the saved point.

#include "workspace/change_record.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

namespace korvat {

// ---- Images

EntryImage ImageOf(const TTable& table, std::size_t key) {
    // at() throws std::out_of_range for a key the table does not have. The image holds copies, so
    // it outlives the entry. Its name stays unset for an entry marked kHexName, which keeps "no
    // name" distinct from any name.
    const TGxtKey& record = table.Keys().at(key);
    EntryImage image;
    image.Hash = record.Hash;
    image.Text = std::string(table.Key(key).Text());
    if (record.NameRef != kHexName) image.Name = table.Key(key).Name();
    return image;
}

TableImage ImageOf(const TTable& table) {
    TableImage image;
    std::memcpy(image.Name.data(), table.Name, image.Name.size());
    image.Offset = table.Offset;
    image.Entries.reserve(table.Keys().size());
    for (std::size_t k = 0; k < table.Keys().size(); ++k)
        image.Entries.push_back(ImageOf(table, k));
    return image;
}

// ---- Building a change

void Change::SetText(int table, int key, std::string stored) {
    // The empty field is the text before the edit. Maker fills it when it makes the edit; whoever
    // makes the edit himself and passes it to Commit() as already made must have filled it, or
    // taking it back would store an empty text.
    Edits.emplace_back(TextEdit{table, key, {}, std::move(stored)});
}

void Change::SetName(int table, int key, std::optional<std::string> name) {
    Edits.emplace_back(NameEdit{table, key, {}, std::move(name)});
}

void Change::InsertEntry(int table, int key, EntryImage entry) {
    Edits.emplace_back(EntryInsert{table, key, std::move(entry)});
}

void Change::RemoveEntry(int table, int key) { Edits.emplace_back(EntryRemove{table, key, {}}); }

void Change::InsertTable(int table, TableImage image) {
    Edits.emplace_back(TableInsert{table, std::move(image)});
}

void Change::RemoveTable(int table) { Edits.emplace_back(TableRemove{table, {}}); }

void Change::ReorderKeys(int table, std::vector<std::uint32_t> from) {
    Edits.emplace_back(KeyReorder{table, std::move(from)});
}

void Change::Outside(std::function<void()> apply, std::function<void()> revert, bool changesFile) {
    // Either function may be empty and is then skipped. changesFile is the caller's word on
    // whether the edit counts as a difference from the saved file, since nothing here can look
    // inside the functions.
    Edits.emplace_back(OutsideEdit{std::move(apply), std::move(revert), changesFile});
}

void Change::Append(Change more) {
    // The added edits come after those already here, so their table and key indices must fit the
    // document as the earlier ones leave it.
    Edits.insert(Edits.end(), std::make_move_iterator(more.Edits.begin()),
                 std::make_move_iterator(more.Edits.end()));
}

namespace {

// ---- Making and taking back one edit

TTable& TableOf(GxtDocument& doc, int table) {
    // Indices are signed, so both ends are tested before the cast; -1 would otherwise become a
    // huge position.
    if (table < 0 || table >= doc.TableCount()) throw std::out_of_range("no such table");
    return doc.Tables[static_cast<std::size_t>(table)];
}

std::size_t KeyOf(const TTable& table, int key) {
    if (key < 0 || key >= table.KeyCount()) throw std::out_of_range("no such entry");
    return static_cast<std::size_t>(key);
}

void PutName(TTable& table, std::size_t key, const std::optional<std::string>& name) {
    if (name)
        table.SetName(key, *name);
    else
        table.SetHexName(key);
}

std::optional<std::string> NameOf(const TTable& table, std::size_t key) {
    if (table.Keys()[key].NameRef == kHexName) return std::nullopt;
    return table.Key(key).Name();
}

void PutEntry(TTable& table, int key, const EntryImage& entry) {
    // KeyOf() would be too strict here: putting back the last of 5 entries means inserting at
    // index 4 while the table holds 4. Only a negative index is refused before the cast.
    if (key < 0) throw std::out_of_range("no such entry");
    table.InsertKey(static_cast<std::size_t>(key), entry.Hash, entry.Text,
                    entry.Name.value_or(std::string()));
}

void TakeEntry(TTable& table, int key) { table.RemoveKey(KeyOf(table, key)); }

void PutTable(GxtDocument& doc, int index, const TableImage& image) {
    // An index equal to the table count is allowed and appends the table.
    if (index < 0 || index > doc.TableCount()) throw std::out_of_range("no such table");
    TTable table;
    std::memcpy(table.Name, image.Name.data(), image.Name.size());
    table.Offset = image.Offset;
    // The tables of a document share one store.
    table.UseStore(doc.Tables.empty() ? std::make_shared<GxtStore>() : doc.Tables.front().Store());
    for (const EntryImage& entry : image.Entries)
        table.AddKey(entry.Hash, entry.Text, entry.Name.value_or(std::string()));
    doc.Tables.insert(doc.Tables.begin() + index, std::move(table));
}

void TakeTable(GxtDocument& doc, int index) {
    // Called only for its range check; erasing at a bad index would be undefined.
    TableOf(doc, index);
    doc.Tables.erase(doc.Tables.begin() + index);
}

std::vector<std::size_t> Widened(const std::vector<std::uint32_t>& from) {
    return {from.begin(), from.end()};
}

// Gives the order that takes a reordering back: {2, 0, 1} becomes {1, 2, 0}, because inverse[2] =
// 0, inverse[0] = 1 and inverse[1] = 2. The range check comes before the write, which would
// otherwise land outside the vector.
std::vector<std::size_t> Inverse(const std::vector<std::uint32_t>& from) {
    std::vector<std::size_t> inverse(from.size());
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] >= from.size()) throw std::invalid_argument("not a key order");
        inverse[from[k]] = k;
    }
    return inverse;
}

// What the edits of one change touched, kept in the tables' indices as they
// stand after the edits so far. The place to show is where the change's
// first edit was: the first edit made, or, taking a change back, the last
// edit taken back.
class Touched {
  public:
    explicit Touched(bool takingBack = false) : taking_back_(takingBack) {}

    void Text(int table) { Add(effect_.TextTables, table); }
    void Order(int table) { Add(effect_.OrderTables, table); }
    void Entry(int table, int key) {
        Text(table);
        Order(table);
        First(table, key);
    }
    void First(int table, int key) {
        // Making edits, the first call wins. Taking them back runs from the last edit to the
        // first, so each call overwrites and the final one names the change's first edit.
        if (taking_back_ || !effect_.First) effect_.First = EntryRef{table, key};
    }
    void TableInserted(int table) {
        // The kept indices move before the new table is added, or its own index would move too.
        // With 1 and 3 kept, an insertion at 2 gives 1 and 4, then adds 2.
        Shift([table](int& index) {
            if (index >= table) ++index;
        });
        effect_.TablesChanged = true;
        Entry(table, 0);
    }
    void TableRemoved(int table) {
        // The removed table's index has to go first, or it would stand for the table that moves
        // into its place. With 1, 2 and 4 kept, removing 2 leaves 1 and 3.
        for (std::vector<int>* tables : {&effect_.TextTables, &effect_.OrderTables})
            std::erase(*tables, table);
        Shift([table](int& index) {
            if (index > table) --index;
        });
        effect_.TablesChanged = true;
        First(table, 0);
    }

    // An edit made already, by whoever built the change.
    void Note(const Edit& edit) {
        // Each branch must report what Maker reports for the same kind of edit, so that a change
        // made beforehand has the same effect as one made by Commit(). A rename touches the order
        // of a table but not its texts.
        if (const auto* text = std::get_if<TextEdit>(&edit)) {
            Text(text->Table);
            First(text->Table, text->Key);
        } else if (const auto* name = std::get_if<NameEdit>(&edit)) {
            Order(name->Table);
            First(name->Table, name->Key);
        } else if (const auto* inserted = std::get_if<EntryInsert>(&edit)) {
            Entry(inserted->Table, inserted->Key);
        } else if (const auto* removed = std::get_if<EntryRemove>(&edit)) {
            Entry(removed->Table, removed->Key);
        } else if (const auto* table = std::get_if<TableInsert>(&edit)) {
            TableInserted(table->Table);
        } else if (const auto* gone = std::get_if<TableRemove>(&edit)) {
            TableRemoved(gone->Table);
        } else if (const auto* moved = std::get_if<KeyReorder>(&edit)) {
            Entry(moved->Table, 0);
        }  // an outside edit touches nothing of the document
    }

    ChangeEffect Done() && {
        // Add() drops only repeats in a row, and shifting leaves the lists unsorted: 2, 1, 2
        // becomes 1, 2 here. The && lets this be called only on an object being given up, as the
        // effect is moved out.
        for (std::vector<int>* tables : {&effect_.TextTables, &effect_.OrderTables}) {
            std::sort(tables->begin(), tables->end());
            tables->erase(std::unique(tables->begin(), tables->end()), tables->end());
        }
        return std::move(effect_);
    }

  private:
    // Edits in a row mostly touch one table: it is kept once for them.
    static void Add(std::vector<int>& tables, int table) {
        if (tables.empty() || tables.back() != table) tables.push_back(table);
    }
    // The indices kept so far, as a table inserted or removed moves them.
    template <class Move>
    void Shift(const Move& move) {
        for (std::vector<int>* tables : {&effect_.TextTables, &effect_.OrderTables})
            for (int& table : *tables) move(table);
        if (effect_.First) move(effect_.First->Table);
    }

    ChangeEffect effect_;
    bool taking_back_;
};

// Makes an edit, filling in what it takes back.
class Maker {
  public:
    Maker(GxtDocument& doc, Touched& touched) : doc_(doc), touched_(touched) {}

    void operator()(TextEdit& edit) const {
        TTable& table = TableOf(doc_, edit.Table);
        const std::size_t key = KeyOf(table, edit.Key);
        // The old text is read before it is overwritten. A redo comes through here as well and
        // fills Before again from the document.
        edit.Before = std::string(table.Key(key).Text());
        table.SetText(key, edit.After);
        touched_.Text(edit.Table);
        touched_.First(edit.Table, edit.Key);
    }
    void operator()(NameEdit& edit) const {
        TTable& table = TableOf(doc_, edit.Table);
        const std::size_t key = KeyOf(table, edit.Key);
        edit.Before = NameOf(table, key);
        PutName(table, key, edit.After);
        touched_.Order(edit.Table);
        touched_.First(edit.Table, edit.Key);
    }
    void operator()(EntryInsert& edit) const {
        PutEntry(TableOf(doc_, edit.Table), edit.Key, edit.Entry);
        touched_.Entry(edit.Table, edit.Key);
    }
    void operator()(EntryRemove& edit) const {
        TTable& table = TableOf(doc_, edit.Table);
        // The image must be taken while the entry still exists; it is all that TakerBack has to
        // put it back from.
        edit.Entry = ImageOf(table, KeyOf(table, edit.Key));
        TakeEntry(table, edit.Key);
        touched_.Entry(edit.Table, edit.Key);
    }
    void operator()(TableInsert& edit) const {
        PutTable(doc_, edit.Table, edit.Image);
        touched_.TableInserted(edit.Table);
    }
    void operator()(TableRemove& edit) const {
        edit.Image = ImageOf(TableOf(doc_, edit.Table));
        TakeTable(doc_, edit.Table);
        touched_.TableRemoved(edit.Table);
    }
    void operator()(KeyReorder& edit) const {
        // Nothing is saved for taking this back, since the inverse order can be worked out from
        // From.
        TableOf(doc_, edit.Table).ReorderKeys(Widened(edit.From));
        touched_.Entry(edit.Table, 0);
    }
    void operator()(OutsideEdit& edit) const {
        if (edit.Apply) edit.Apply();
    }

  private:
    GxtDocument& doc_;
    Touched& touched_;
};

// Takes an edit back.
class TakerBack {
  public:
    TakerBack(GxtDocument& doc, Touched& touched) : doc_(doc), touched_(touched) {}

    // Relies on Before as Maker, or the builder of the change, left it, and on the document
    // standing just as it did after this edit.
    void operator()(const TextEdit& edit) const {
        TTable& table = TableOf(doc_, edit.Table);
        table.SetText(KeyOf(table, edit.Key), edit.Before);
        touched_.Text(edit.Table);
        touched_.First(edit.Table, edit.Key);
    }
    void operator()(const NameEdit& edit) const {
        TTable& table = TableOf(doc_, edit.Table);
        PutName(table, KeyOf(table, edit.Key), edit.Before);
        touched_.Order(edit.Table);
        touched_.First(edit.Table, edit.Key);
    }
    void operator()(const EntryInsert& edit) const {
        TakeEntry(TableOf(doc_, edit.Table), edit.Key);
        touched_.Entry(edit.Table, edit.Key);
    }
    void operator()(const EntryRemove& edit) const {
        PutEntry(TableOf(doc_, edit.Table), edit.Key, edit.Entry);
        touched_.Entry(edit.Table, edit.Key);
    }
    void operator()(const TableInsert& edit) const {
        TakeTable(doc_, edit.Table);
        // Reported as the opposite of the edit: taking back an insertion removes a table, so the
        // kept indices above it move down. Taking back a removal likewise reports an insertion.
        touched_.TableRemoved(edit.Table);
    }
    void operator()(const TableRemove& edit) const {
        PutTable(doc_, edit.Table, edit.Image);
        touched_.TableInserted(edit.Table);
    }
    void operator()(const KeyReorder& edit) const {
        TableOf(doc_, edit.Table).ReorderKeys(Inverse(edit.From));
        touched_.Entry(edit.Table, 0);
    }
    void operator()(const OutsideEdit& edit) const {
        if (edit.Revert) edit.Revert();
    }

  private:
    GxtDocument& doc_;
    Touched& touched_;
};

// Decides whether a step makes the document differ from the file. Renames alone do not count, an
// outside edit answers for itself, and the other kinds count. A change of two renames gives false;
// adding one text edit gives true.
bool ChangesFile(const Change& change) {
    return std::any_of(change.Edits.begin(), change.Edits.end(), [](const Edit& edit) {
        if (const auto* outside = std::get_if<OutsideEdit>(&edit)) return outside->ChangesFile;
        return !std::holds_alternative<NameEdit>(edit);
    });
}

void TakeBackFirst(GxtDocument& doc, const Change& change, std::size_t count, Touched& touched) {
    const TakerBack takeBack(doc, touched);
    // Goes backwards, because each edit's indices hold only for the state the edits before it
    // left. The test also decrements, so a count of 3 visits 2, 1 and 0 and a count of 0 visits
    // none.
    for (std::size_t i = count; i-- > 0;) std::visit(takeBack, change.Edits[i]);
}

// Makes the edits from `from` on; when one fails, takes back all that were
// made (those before `from` included) and passes the failure on.
void MakeFrom(GxtDocument& doc, Change& change, std::size_t from, Touched& touched) {
    // Declared outside the try so that the handler knows how far the loop came: when edit 3
    // throws, i is 3 and edits 2, 1 and 0 are taken back.
    std::size_t i = from;
    try {
        const Maker make(doc, touched);
        for (; i < change.Edits.size(); ++i) std::visit(make, change.Edits[i]);
    } catch (...) {
        Touched ignored;
        TakeBackFirst(doc, change, i, ignored);
        throw;
    }
}

// Takes back every edit; when one fails, makes again those taken back and
// passes the failure on.
void TakeBackAll(GxtDocument& doc, Change& change, Touched& touched) {
    std::size_t i = change.Edits.size();
    try {
        const TakerBack takeBack(doc, touched);
        for (; i-- > 0;) std::visit(takeBack, change.Edits[i]);
    } catch (...) {
        Touched ignored;
        const Maker make(doc, ignored);
        // i names the edit that threw, so making again starts one after it: of 5 edits, a failure
        // at 2 makes 3 and 4 again, in their first order.
        for (++i; i < change.Edits.size(); ++i) std::visit(make, change.Edits[i]);
        throw;
    }
}

}  // namespace

// ---- The record

ChangeEffect ChangeRecord::Commit(GxtDocument& doc, Change change, std::size_t made) {
    Touched touched;
    // The first `made` edits are already in the document and are only noted, not made again; the
    // limit keeps a larger number from running past the list.
    made = std::min(made, change.Edits.size());
    try {
        // Room for the step first: keeping it cannot fail once its edits are made.
        steps_.reserve(done_ + 1);
        for (std::size_t i = 0; i < made; ++i) touched.Note(change.Edits[i]);
    } catch (...) {
        Touched ignored;
        // The edits made beforehand are taken back too, so after a failure the caller must not
        // undo them himself.
        TakeBackFirst(doc, change, made, ignored);
        throw;
    }
    // Comes before any step is dropped, so when it throws, the steps that could be redone are
    // still there.
    MakeFrom(doc, change, made, touched);
    // An empty change adds no step and leaves the steps to redo in place.
    if (change.Empty()) return std::move(touched).Done();
    // With saved_ 5 and done_ 3, steps 3 and 4 are about to go. If neither changes the file, the
    // saved point moves to 3; otherwise it is lost, and the document counts as changed. A saved
    // point at or below done_ lies among the steps kept.
    if (saved_ != kLost && saved_ > done_) {
        // The steps dropped lead to the saved point: it stays reachable only
        // when none of them changes the file.
        const bool reachable = std::none_of(steps_.begin() + static_cast<std::ptrdiff_t>(done_),
                                            steps_.begin() + static_cast<std::ptrdiff_t>(saved_),
                                            [](const Step& step) { return step.ChangesFile; });
        saved_ = reachable ? done_ : kLost;
    }
    steps_.resize(done_);
    // Worked out before the change is moved into the step, and kept there so that
    // DiffersFromFile() need not go through the edits.
    const bool changesFile = ChangesFile(change);
    steps_.push_back(Step{std::move(change), changesFile});
    ++done_;
    return std::move(touched).Done();
}

ChangeEffect ChangeRecord::Undo(GxtDocument& doc) {
    Touched touched(true);
    if (!CanUndo()) return std::move(touched).Done();
    // The step stays in the list for Redo(). done_ goes down only after all edits are taken back,
    // so a failure leaves the count matching the document.
    TakeBackAll(doc, steps_[done_ - 1].Done, touched);
    --done_;
    return std::move(touched).Done();
}

ChangeEffect ChangeRecord::Redo(GxtDocument& doc) {
    Touched touched;
    if (!CanRedo()) return std::move(touched).Done();
    // Starts at edit 0, since none of an undone step's edits are in the document.
    MakeFrom(doc, steps_[done_].Done, 0, touched);
    ++done_;
    return std::move(touched).Done();
}

bool ChangeRecord::DiffersFromFile() const {
    if (saved_ == kLost) return true;
    // The saved point may lie on either side of the present one, as undoing past it also makes a
    // difference. Saved at 2 with 5 steps done looks at steps 2, 3 and 4; equal points give an
    // empty range and false.
    const auto low = static_cast<std::ptrdiff_t>(std::min(saved_, done_));
    const auto high = static_cast<std::ptrdiff_t>(std::max(saved_, done_));
    return std::any_of(steps_.begin() + low, steps_.begin() + high,
                       [](const Step& step) { return step.ChangesFile; });
}

void ChangeRecord::Clear() {
    steps_.clear();
    // clear() alone keeps the vector's capacity; this asks for that memory back.
    steps_.shrink_to_fit();
    done_ = 0;
    // Equal to done_, so the document as it stands now counts as the saved one.
    saved_ = 0;
}

}  // namespace korvat
