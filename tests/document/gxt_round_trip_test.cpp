// Generated documents survive write and read; damaged bytes never crash.

#include <gtest/gtest.h>

#include <random>

#include "document/SA_GXT.h"
#include "gxt_fixtures.h"

namespace korvat {
namespace {

using namespace korvat::testing;

// Texts hold 0 to 12 bytes from 1 to 255. Zero is left out because a zero ends a text in the file,
// so a text containing one would come back shorter. The bytes are drawn as int and then cast,
// since the standard does not allow char as a uniform_int_distribution type.
std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text(static_cast<std::size_t>(length(random)), 'x');
    for (char& c : text) c = static_cast<char>(byte(random));
    return text;
}

GxtDocument RandomDocument(std::mt19937& random, std::uint32_t version) {
    // At least one table: a file without any has no "TKEY" to find.
    std::uniform_int_distribution<int> tables(1, 5);
    // Zero is in the range, so tables without any keys are tried too.
    std::uniform_int_distribution<int> entries(0, 6);
    std::uniform_int_distribution<std::uint32_t> hash;
    std::vector<TTable> made;
    const int count = tables(random);
    for (int t = 0; t < count; ++t) {
        std::vector<EntrySpec> keys;
        const int n = entries(random);
        // Braces evaluate left to right, so the hash is drawn before the text and a seed gives a
        // repeatable document.
        for (int e = 0; e < n; ++e) keys.push_back({hash(random), RandomText(random)});
        // Names of every length up to all 8 bytes.
        made.push_back(
            MakeTable(std::string("TABLENAME").substr(0, static_cast<std::size_t>(t + 3)), keys));
    }
    return MakeDocument(version, std::move(made));
}

class RoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

// Checks the trip in both directions: the content read equals the content written, and writing
// what was read gives the same bytes, which also covers offsets and padding. The version doubles
// as the seed, and one generator runs through all 200 rounds.
TEST_P(RoundTrip, WrittenDocumentsReadBackTheSame) {
    std::mt19937 random(GetParam());
    for (int round = 0; round < 200; ++round) {
        GxtDocument doc = RandomDocument(random, GetParam());
        const std::string bytes = SerializeGxt(doc);
        GxtDocument back;
        const ReadOutcome outcome = ParseGxt(back, bytes);
        ASSERT_TRUE(outcome.Accepted);
        ASSERT_FALSE(outcome.TruncatedTable.has_value());
        ExpectSameContent(back, doc);
        EXPECT_EQ(CheckDocument(back), std::vector<std::string>{});
        EXPECT_EQ(SerializeGxt(back), bytes);
    }
}

// The offsets stored in the TABL block are not adjusted for the junk, so B's name lies 8 bytes and
// C's 16 bytes past the stored value. The junk ends in "TKE", a false start of the tag the reader
// has to find.
TEST_P(RoundTrip, JunkBetweenBlocksIsPassedOver) {
    std::mt19937 random(GetParam() + 1);
    GxtDocument doc =
        MakeDocument(GetParam(), {MakeTable("A", {{1, "one"}}),
                                  MakeTable("B", {{2, ""}, {3, "three"}}), MakeTable("C", {})});
    const std::string bytes = SerializeGxt(doc);
    // Insert junk just before the name of every table but the first.
    std::string junky = bytes;
    // Works from the last table back, so an insertion moves only bytes whose offsets are already
    // used. Going forward, the 8 bytes put before B would make C's Offset point too early.
    for (int t = doc.TableCount() - 1; t >= 1; --t) {
        junky.insert(static_cast<std::size_t>(doc.Tables[static_cast<std::size_t>(t)].Offset),
                     "\x01junkTKE");
    }
    GxtDocument back;
    ASSERT_TRUE(ParseGxt(back, junky).Accepted);
    ExpectSameContent(back, doc);
}

TEST_P(RoundTrip, EveryCutOfAValidFileIsHandled) {
    GxtDocument doc = MakeDocument(
        GetParam(), {MakeTable("A", {{1, "one"}, {2, "two"}}), MakeTable("B", {{3, "three"}})});
    const std::string bytes = SerializeGxt(doc);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        GxtDocument back;
        // Caught inside the loop, so one cut that throws does not end the run over the remaining
        // lengths.
        try {
            const ReadOutcome outcome = ParseGxt(back, std::string_view(bytes).substr(0, length));
            EXPECT_TRUE(outcome.Accepted) << length;
            // A cut inside key records or text data is reported; the only
            // file accepted whole is one cut in the last table's padding,
            // which this document does not have in the 16-bit variant.
            EXPECT_TRUE(outcome.TruncatedTable.has_value()) << length;
        } catch (const GxtError& error) {
            EXPECT_STREQ(error.what(), "Read beyond end of file");
        }
        // Holds after a throw as well: a partly read document must still be consistent, which is
        // why back is declared outside the try.
        EXPECT_EQ(CheckDocument(back), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, RoundTrip, ::testing::Values(kGxtVersionSA, kGxtVersionIV),
                         [](const auto& info) {
                             // gtest needs unique names here, and any version but kGxtVersionIV is
                             // called "SA", so a third value needs a name of its own.
                             return info.param == kGxtVersionIV ? "IV" : "SA";
                         });

TEST(DamagedBytes, RandomAndMutatedFilesNeverCrash) {
    std::mt19937 random(7);
    GxtDocument doc = RandomDocument(random, kGxtVersionIV);
    const std::string valid = SerializeGxt(doc);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        // Even rounds damage a complete file; odd rounds start from just 8 bytes, a version and
        // the first tag.
        std::string bytes = round % 2 == 0 ? valid : Le32(kGxtVersionSA) + "TABL";
        std::uniform_int_distribution<std::size_t> where(0, bytes.size());
        for (int m = 0; m < 1 + round % 8; ++m) {
            const std::size_t at = where(random) % (bytes.size() + 1);
            // A position equal to the size has no byte to overwrite, so it appends.
            if (round % 3 == 0 || at == bytes.size()) {
                bytes.insert(at, 1, static_cast<char>(byte(random)));
            } else {
                bytes[at] = static_cast<char>(byte(random));
            }
        }
        // Plants a key block claiming 0xFFFFFFFF bytes, at 12 in longer files, or at the end of
        // shorter ones, where insert would otherwise throw out_of_range.
        if (round % 5 == 0)
            bytes.insert(std::min<std::size_t>(bytes.size(), 12), "TKEY\xff\xff\xff\xffTDAT");
        GxtDocument back;
        try {
            ParseGxt(back, bytes);
        } catch (const GxtError&) {
        }
        EXPECT_EQ(CheckDocument(back), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korvat
