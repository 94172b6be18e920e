/*
 * Builds a small GTA SA text file, the font map its letters are encoded with and the dictionary of
 * its key names. SampleFiles makes the map first, encodes the phrases through it and then turns
 * all three into bytes, so the text and the map belong together. WriteSampleFiles decides for each
 * file separately, so a folder that holds one of them still gets the others.
 */
#include "tools/sample_gxt.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "document/CRC32u.h"
#include "document/SA_GXT.h"
#include "document/key_names.h"
#include "filesystem/file_io.h"
#include "tools/synthetic_gxt.h"
#include "transcoding/cp1251.h"

namespace korvat::sample {
namespace {

// Windows-1251 bytes of the letters in the slots for codes 0x80..0xAF.
constexpr std::string_view kSlotLettersUtf8 =
    "БГДЖЗИЙЛПУФЦЧШЩЪЫЬЭЮЯЁ"
    "бвгджзийклмнптфцчшщъыьэюяё";
// The code less 0x20: 0x80 - 0x20 = 96. The 48 letters then fill slots 96 to 143.
constexpr int kFirstCyrillicSlot = 96;  // index of the slot of code 0x80

GxtDocument SampleDocument(const FontMapTable& map) {
    GxtDocument doc;
    doc.GxtVersion = kGxtVersionSA;
    for (const SamplePhrase& phrase : SamplePhrases()) {
        // Compares with the last table only, so the phrases of one table must stand together in
        // the list; a table that came back later would be added a second time.
        if (doc.Tables.empty() || TableName(doc.Tables.back()) != phrase.Table) {
            TTable table;
            std::string_view(phrase.Table).copy(table.Name, sizeof table.Name);
            doc.Tables.push_back(std::move(table));
        }
        doc.Tables.back().AddKey(KeyHash(phrase.Key, true),
                                 MapEncode(Utf8ToCp1251(phrase.Text), map));
    }
    // Sorted once all keys are in, since the phrases are listed in reading order and not by hash.
    for (TTable& table : doc.Tables) synth::SortEntriesByHash(table);
    return doc;
}

}  // namespace

const std::vector<SamplePhrase>& SamplePhrases() {
    static const std::vector<SamplePhrase> phrases = {
        {"MAIN", "MNU_NEW", "Новая игра"},
        {"MAIN", "MNU_LOD", "Загрузить игру"},
        {"MAIN", "MNU_OPT", "Настройки"},
        {"MAIN", "MNU_QIT", "Выйти из игры?"},
        {"MAIN", "M_PASS", "~y~Задание выполнено!"},
        {"MAIN", "M_FAIL", "~r~Задание провалено"},
        {"MAIN", "RESPECT", "Уважение +"},
        {"INTRO", "INT_01", "Лето. Город у моря, где ночь короче дня."},
        {"INTRO", "INT_02", "Ты вернулся домой после долгих лет.~n~Здесь всё изменилось."},
        {"INTRO", "INT_03", "Садись в машину, нас ждут."},
        {"INTRO", "INT_04", "~g~Езжай~s~ к старому дому."},
        {"HELP", "HLP_FIR", "Нажмите ~k~~PED_FIREWEAPON~, чтобы выстрелить."},
        {"HELP", "HLP_CAR",
         "Нажмите ~k~~VEHICLE_ENTER_EXIT~, чтобы сесть в машину или выйти из неё."},
        {"HELP", "HLP_MAP", "Жёлтая отметка на карте показывает, куда ехать."},
        {"HELP", "HLP_SAV", "Сохраниться можно в доме: войдите в дверь с дискетой."},
    };
    return phrases;
}

std::array<unsigned char, kFontSlots> SampleFontSlots() {
    std::array<unsigned char, kFontSlots> slots = MapCodes;
    const std::string letters = Utf8ToCp1251(kSlotLettersUtf8);
    static_assert(kFirstCyrillicSlot + 48 == kFontSlots);
    // Counted after the conversion, when each letter is one byte. The check keeps the copy below
    // from running past the array if a letter is added above.
    if (letters.size() != 48) throw std::logic_error("the sample font map needs 48 letters");
    std::copy(letters.begin(), letters.end(), slots.begin() + kFirstCyrillicSlot);
    return slots;
}

std::vector<SampleFile> SampleFiles() {
    FontMapTable map;
    map.SetSlots(SampleFontSlots());
    GxtDocument doc = SampleDocument(map);
    std::vector<std::string> names;
    for (const SamplePhrase& phrase : SamplePhrases()) names.emplace_back(phrase.Key);
    return {
        {kSampleGxtName, SerializeGxt(doc)},
        {"FONTS.fmp", FontMapFileBytes(map.Slots())},
        {DictionaryFile(true), synth::DictionaryBytes(names)},
    };
}

void WriteSampleFiles(const std::filesystem::path& folder) {
    // The bytes of all files are ready before the first is written, so an error in building them
    // leaves the folder untouched.
    for (const SampleFile& file : SampleFiles()) {
        const auto path = folder / file.Name;
        if (!files::FileExists(path)) files::SafeWriteFile(path, file.Bytes);
    }
}

}  // namespace korvat::sample
