/*
 * Checks reading and writing of INI settings by comparing the bytes on disk with what the class
 * returns. An IniFile is made from a path, answers reads from its contents, takes changes in
 * memory and writes them out on Save. The tests therefore put a file in place first, then create
 * the object, and read the file back after saving. Throughout, lines that were not asked to change
 * must survive, and a file that could not be read must not be replaced.
 */
#include "workspace/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "base/errors.h"

namespace korvat {
namespace {

// Gives each test a folder of its own, named after the test with a random number added, so that
// runs side by side do not meet. The folder is removed at the end.
class IniFileTest : public ::testing::Test {
  protected:
    IniFileTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("korvat_ini_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(std::random_device{}()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~IniFileTest() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path File() const { return dir_ / "settings.ini"; }
    // Binary mode keeps the line ends as given. The stream is a temporary, so the file is closed
    // and complete before the next statement reads it.
    void Write(const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; }
    std::string Read() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

TEST_F(IniFileTest, MissingFileReadsAsEmpty) {
    const IniFile ini(File());
    EXPECT_EQ(ini.ReadString("CONFIG", "GTASA", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "GTASA", 7), 7);
    EXPECT_TRUE(ini.ReadSectionKeys("FILES").empty());
}

// Blanks around names and values are dropped, and the same key in another section is not mixed in:
// GTASA is 0 in one and 5 in the other.
TEST_F(IniFileTest, ReadsValuesWithoutRegardToCaseOfNames) {
    Write("; settings\r\n[config]\r\n  Gtasa = 0 \r\nUsedecoding=1\r\n[Other]\r\nGTASA=5\r\n");
    const IniFile ini(File());
    EXPECT_EQ(ini.ReadString("CONFIG", "GTASA", "x"), "0");
    EXPECT_EQ(ini.ReadInteger("CONFIG", "usedecoding", 9), 1);
    EXPECT_EQ(ini.ReadInteger("OTHER", "gtasa", 9), 5);
    EXPECT_EQ(ini.ReadString("CONFIG", "CreateBak", "none"), "none");
}

TEST_F(IniFileTest, IntegersFallBackWhenNotANumber) {
    struct Case {
        const char* value;
        int expected;
    };
    // $ and 0x both introduce hexadecimal, so $1F is 16 + 15 = 31. An empty value, trailing
    // letters and a number too large for int all give the default, 42.
    const Case cases[] = {{"12", 12},  {"-3", -3}, {"$1F", 31},         {"0x10", 16}, {"", 42},
                          {"yes", 42}, {"1x", 42}, {"99999999999", 42}, {"+4", 4}};
    for (const auto& c : cases) {
        Write(std::string("[A]\r\nk=") + c.value + "\r\n");
        EXPECT_EQ(IniFile(File()).ReadInteger("A", "k", 42), c.expected)
            << "value '" << c.value << "'";
    }
}

TEST_F(IniFileTest, ListsKeysInFileOrder) {
    // The comment and the line without an equals sign are no keys, and "a" stays before "7"
    // because the keys are not sorted.
    Write("[FILES]\r\na=C:\\one.gxt\r\n; note\r\n7=C:\\two.gxt\r\nnot a key\r\n[NEXT]\r\nz=1\r\n");
    const auto keys = IniFile(File()).ReadSectionKeys("files");
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "7"}));
}

TEST_F(IniFileTest, WriteKeepsOtherSectionsKeysAndComments) {
    Write("; top comment\n[CONFIG]\nUsedecoding=0\nCreateBak=1\n\n[USER]\nname=x\nstray line\n");
    IniFile ini(File());
    // Found without regard to case, the key keeps the spelling it has in the file; only its value
    // changes.
    ASSERT_TRUE(ini.WriteString("config", "usedecoding", "1"));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from the next one.
    ASSERT_TRUE(ini.WriteString("CONFIG", "GTASA", "0"));
    ASSERT_TRUE(ini.WriteString("NEW", "k", "v"));
    ini.Save();
    // The file was written with bare line feeds; saving turns each line end into CR LF, also on
    // lines that were not touched.
    EXPECT_EQ(Read(),
              "; top comment\r\n[CONFIG]\r\nUsedecoding=1\r\nCreateBak=1\r\nGTASA=0\r\n\r\n"
              "[USER]\r\nname=x\r\nstray line\r\n[NEW]\r\nk=v\r\n");
}

TEST_F(IniFileTest, CreatesTheFileOnFirstWrite) {
    IniFile ini(File());
    ASSERT_TRUE(ini.WriteString("CONFIG", "GTASA", "1"));
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written before Save";
    ini.Save();
    EXPECT_EQ(Read(), "[CONFIG]\r\nGTASA=1\r\n");
}

TEST_F(IniFileTest, ValuesWithBlanksAtTheEndsOrInQuotesReadBackUnchanged) {
    IniFile ini(File());
    // Values that a plain key=value line would spoil, since reading trims blanks and strips
    // quotes, next to ordinary ones that need no help.
    const std::vector<std::string> values = {
        "C:\\games\\main.gxt ", " lead", "\"quoted\"", "'q'", "plain", "in \"the\" middle", ""};
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_TRUE(ini.WriteString("FILES", std::to_string(i), values[i]));
    // Read once before saving and once from a new object, so both the values in memory and their
    // form on disk are covered.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString("FILES", std::to_string(i), "?"), values[i]) << i;
    ini.Save();
    EXPECT_NE(Read().find("4=plain\r\n"), std::string::npos)
        << "an ordinary value is stored as it is";
    const IniFile saved(File());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(saved.ReadString("FILES", std::to_string(i), "?"), values[i]) << i;
    // Written by hand this time: quotes protect the blank at the end, while unquoted blanks are
    // trimmed.
    Write("[FILES]\r\n0=\"D:\\t.gxt \"\r\n1=  trimmed  \r\n");
    const IniFile written(File());
    EXPECT_EQ(written.ReadString("FILES", "0", ""), "D:\\t.gxt ");
    EXPECT_EQ(written.ReadString("FILES", "1", ""), "trimmed");
}

TEST_F(IniFileTest, EraseSectionRemovesOnlyThatSection) {
    Write("[A]\r\nx=1\r\n[FILES]\r\n0=p\r\n; c\r\n[B]\r\ny=2\r\n");
    IniFile ini(File());
    // The comment inside the section goes with it, while the neighbours keep their lines.
    ini.EraseSection("files");
    ini.Save();
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    ini.EraseSection("missing");
    ini.Save();
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
}

TEST_F(IniFileTest, RefusesLineBreaksThatWouldChangeTheStructure) {
    Write("[A]\r\nx=1\r\n");
    IniFile ini(File());
    // Stored as it is, this value would end its line and open a new section. It is refused whole,
    // so x keeps the value 1.
    EXPECT_FALSE(ini.WriteString("A", "x", "2\r\n[EVIL]\r\ny=3"));
    EXPECT_FALSE(ini.WriteString("A", "x\ny", "2"));
    EXPECT_FALSE(ini.WriteString("A\n", "x", "2"));
    ini.Save();
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n");
}

TEST_F(IniFileTest, KeepsWindows1251BytesAsTheyAre) {
    IniFile ini(File());
    const std::string path =
        "C:\\\xCF\xE5\xF0\xE5\xE2\xEE\xE4\\a.gxt";  // "Перевод" in Windows-1251
    // The bytes must come back without any conversion, as a changed byte would name a different
    // file.
    ASSERT_TRUE(ini.WriteString("FILES", "0", path));
    EXPECT_EQ(ini.ReadString("FILES", "0", ""), path);
}

TEST_F(IniFileTest, ReadSectionGivesEachKeyTheValueReadStringGives) {
    Write("[FILES]\r\na=one\r\nB=two\r\nA=three\r\n; c\r\nc=\"q \"\r\n[X]\r\nd=4\r\n");
    const IniFile ini(File());
    // "a" and "A" are the same key when looked up, and the first one in the file wins: both are
    // listed, both with "one", and "three" is never returned.
    const IniFile::KeyValues expected = {{"a", "one"}, {"B", "two"}, {"A", "one"}, {"c", "q "}};
    EXPECT_EQ(ini.ReadSection("files"), expected);
    IniFile::KeyValues oneByOne;
    for (const auto& key : ini.ReadSectionKeys("FILES"))
        oneByOne.emplace_back(key, ini.ReadString("FILES", key, "?"));
    EXPECT_EQ(oneByOne, expected);
    EXPECT_TRUE(IniFile(File()).ReadSection("none").empty());
}

// ReplaceSection gives the file that erasing the section and writing each
// key would give.
TEST_F(IniFileTest, ReplaceSectionIsTheEraseAndTheWritesInOnePass) {
    // Covers the cases where a single pass could differ: "0" given twice, a value that needs
    // quotes, and one refused for its line break in the middle of the list.
    const IniFile::KeyValues keys = {
        {"0", "p"}, {"1", " q"}, {"0", "r"}, {"2", "bad\r\n[CONFIG]"}, {"3", "s"}};
    // The section stands between others, appears twice in different case, is missing, or the file
    // is empty.
    const char* files[] = {
        "[A]\r\nx=1\r\n[FILES]\r\n0=old\r\n; c\r\n[B]\r\ny=2\r\n",
        "[FILES]\r\n0=a\r\n[X]\r\nz=1\r\n[files]\r\n5=b\r\n\r\n; end\r\n",
        "[A]\r\nx=1\r\n",
        "",
    };
    for (const char* before : files) {
        Write(before);
        IniFile reference(File());
        reference.EraseSection("FILES");
        // The result is ignored on purpose: the value with the line break is refused, and the keys
        // after it must still be written.
        for (const auto& [key, value] : keys) reference.WriteString("FILES", key, value);
        reference.Save();
        const std::string expected = Read();

        Write(before);
        IniFile ini(File());
        ini.ReplaceSection("FILES", keys);
        ini.Save();
        EXPECT_EQ(Read(), expected) << before;
    }
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder in the file's place makes reading fail on a path that exists, which must not be
    // treated like a missing file.
    std::filesystem::create_directory(File());  // exists, but cannot be read as a file
    IniFile ini(File());
    EXPECT_EQ(ini.ReadString("A", "x", "none"), "none");
    ASSERT_TRUE(ini.WriteString("A", "x", "1"));
    // Saving now would replace contents that were never read, so it throws, although the change
    // was accepted in memory.
    EXPECT_THROW(ini.Save(), GxtError);
    EXPECT_TRUE(std::filesystem::is_directory(File()));
}

TEST_F(IniFileTest, WriteFailureIsThrown) {
    // The missing parent folder goes unnoticed until Save, the first step that touches the disk
    // for writing.
    IniFile ini(dir_ / "no such folder" / "settings.ini");
    EXPECT_TRUE(ini.WriteString("A", "x", "1"));
    EXPECT_THROW(ini.Save(), GxtError);
}

}  // namespace
}  // namespace korvat
