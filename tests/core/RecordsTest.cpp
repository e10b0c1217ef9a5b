/*
 * Checks the small record types that describe tax offices, forms, fields, print templates and
 * selection lists. Most tests build a record from arguments that differ from one another, so that
 * two swapped fields would show, and read the fields back. The others pin down behaviour that
 * callers depend on: what a comparison looks at, how long a cloned format lives, and how list
 * values are sorted and joined into text.
 */
#include <iterator>
#include <type_traits>

#include <boost/make_shared.hpp>
#include <gmock/gmock.h>

#include <zelk/FeldSchluessel.h>
#include <zelk/common/Finanzamt.h>
#include <zelk/common/Formular.h>
#include <zelk/data/AuswahllistenInformation.h>
#include <zelk/data/KennzahlMetaInformation.h>
#include <zelk/konstanten.h>
#include <zelk/print/DruckVorlagenInformation.h>
#include <zelk/util/Files.h>

namespace zelk {
namespace {

using common::Finanzamt;
using common::Formular;
using data::KennzahlMetaInformation;

Veranlagungszeitraum const k2011(2011, "YYYY");

TEST(Finanzamt, IsEmptyOnlyWithoutANumber) {
    EXPECT_TRUE(Finanzamt().leer);
    // A number given as text must be read to the same value as one given as an integer.
    for (Finanzamt const& amt : {Finanzamt(9198), Finanzamt("9198")}) {
        EXPECT_EQ(amt.bufaNr, 9198);
        EXPECT_FALSE(amt.leer);
        EXPECT_FALSE(amt.testFinanzamt);
    }
}

TEST(Formular, TakesTheRunningNumberBeforeTheSubArea) {
    Formular const formular(k2011, unterfallart::kESt, "N", 5, 2, 3);
    EXPECT_FALSE(formular.isEmpty());
    EXPECT_EQ(formular.getJahr(), 2011);
    EXPECT_EQ(formular.getSortId(), 5U);
    EXPECT_EQ(formular.getMaxLfNrVordruck(), 2U);
    EXPECT_EQ(formular.getMaxUsb(), 3U);

    // A form built without arguments still allows one running number, but no sub-area.
    EXPECT_TRUE(Formular().isEmpty());
    EXPECT_EQ(Formular().getMaxLfNrVordruck(), 1U);
    EXPECT_EQ(Formular().getMaxUsb(), 0U);
}

TEST(Formular, ComparesByTheUnsignedSortIdAlone) {
    Formular const first(k2011, unterfallart::kESt, "Z", 5, 1, 0);
    // The twin shares nothing with the first form but the sort id 5, yet neither may be less than
    // the other.
    Formular const twin({}, unterfallart::kUSt, "A", 5, 9, 9);
    // kAlle has to sort above 5. The names run the other way, "Z" before "A", so an order that
    // looked at them would fail.
    Formular const last(k2011, unterfallart::kESt, "A", kAlle, 1, 0);
    EXPECT_TRUE(first < last && last > first && first != last);
    EXPECT_TRUE(first == twin && !(first < twin) && !(first > twin));
}

/// Its token's use count tells how many of these formats are alive.
class CountedFormat : public zelkbasis::FeldFormat {
public:
    explicit CountedFormat(std::shared_ptr<int> token)
        : FeldFormat(FeldFormatID_String, 'S'), token_(std::move(token)) {}

    zelkbasis::FeldFormatValidator* getValidator() const override { return nullptr; }
    // The implicit copy constructor copies the token's pointer too, so each clone raises the use
    // count by one until it is deleted.
    FeldFormat* clone() const override { return new CountedFormat(*this); }

private:
    std::shared_ptr<int> token_;
};

// Standard containers such as std::vector move elements when they grow only if the move cannot
// throw; otherwise they copy a copyable type.
static_assert(std::is_nothrow_move_constructible_v<KennzahlMetaInformation>);

TEST(KennzahlMetaInformation, KeepsOneCloneOfItsFormatForAsLongAsACopyNeedsIt) {
    auto const token = std::make_shared<int>();
    auto const format = boost::make_shared<CountedFormat>(token);
    // Two uses are not clones: the local token and the one inside the original format.
    auto const clones = [&token] { return token.use_count() - 2; };

    KennzahlMetaInformation meta;
    meta.setFormat(format);
    // Setting a format again must release the clone made before, or the count would reach 2.
    meta.setFormat(format);
    // Here the argument is the member that is being replaced, so the format must stay alive until
    // the call is done with it.
    meta.setFormat(meta.format);
    EXPECT_NE(meta.format, format);
    EXPECT_EQ(clones(), 1);
    {
        KennzahlMetaInformation const copy = meta;
        // Clearing the format of one object must leave the copy's format usable. The clone that
        // remains goes with the copy at the end of the block, which brings the count to 0.
        meta.setFormat({});
        EXPECT_EQ(meta.format, nullptr);
        EXPECT_EQ(copy.format->get(), 'S');
        EXPECT_EQ(clones(), 1);
    }
    EXPECT_EQ(clones(), 0);
}

TEST(KennzahlMetaInformation, PutsEachArgumentIntoItsField) {
    // The token may be null here because this test counts no clones.
    KennzahlMetaInformation meta(unterfallart::kESt, k2011, "Feld", 2, 3,
                                 boost::make_shared<CountedFormat>(nullptr), 4, "N", 5);
    EXPECT_EQ(std::tie(meta.feldName, meta.lfdNrVordruck, meta.zeilenindex, meta.maxMZI,
                       meta.vordruckName, meta.maxLaenge),
              std::tuple("Feld", 2U, 3U, 4U, "N", 5));
    EXPECT_EQ(meta.format->getIDTyp(), zelkbasis::FeldFormat::FeldFormatID_String);

    // The flag follows the text on every call, so an empty text takes it back.
    meta.setKennzahl("110");
    EXPECT_TRUE(meta.hatKennzahl);
    meta.setKennzahl("");
    EXPECT_FALSE(meta.hatKennzahl);
}

// A relative path is completed with the current directory, while an absolute one keeps its folder.
// The folder comes back without a slash at its end.
TEST(DruckVorlagenInformation, SplitsItsPathIntoAnAbsoluteFolderAndAName) {
    std::pair<std::string, std::string> const cases[]{
        {"/opt/printxml/a.xml", "/opt/printxml"},
        {"printxml/a.xml", zelkutil::getCurrentDirectory() + "/printxml"},
    };
    for (auto const& [path, folder] : cases) {
        print::DruckVorlagenInformation const vorlage(unterfallart::kESt, k2011, ZElKVersion("1.2"),
                                                      ZElKVersion("3.4"), path, "label", "branch");
        EXPECT_EQ(vorlage.getPath(), folder);
        EXPECT_EQ(vorlage.getDateiname(), "a.xml");
        EXPECT_EQ(vorlage.getProduktVersion(), ZElKVersion("1.2"));
        EXPECT_EQ(vorlage.getLabelInfo(), "label");
    }
}

// Umlauts sort with their base letter and `ß` as "ss", so "Maße" stands between "Masse" and
// "Mast". Among equal letters case decides before the umlaut: bar, bär, Bar, Bär. "Bart" is longer
// and follows them all.
TEST(Auswahllisten, OrderValuesAsADictionaryAndKeepDifferentTextsApart) {
    std::string_view const ordered[]{
        "",           "10",          "Ägypten"_latin9, "arm",         "Arm",         "bar",
        "bär"_latin9, "Bar",         "Bär"_latin9,     "Bart",        "Côte"_latin9, "Cuba",
        "Masse",      "Maße"_latin9, "Mast",           "Übel"_latin9, "Zoll"};
    // The values go in backwards, so the expected order can come only from the container's own
    // sorting.
    data::AuswahllistenInformation::Werte const werte(std::rbegin(ordered), std::rend(ordered));
    EXPECT_THAT(werte, testing::ElementsAreArray(ordered));
}

TEST(Auswahllisten, JoinIntoOneText) {
    std::list<data::AuswahllistenInformation> listen;
    // Each call appends to the same list, so every expected text below also contains the entries
    // of the calls before it.
    auto const textWith = [&listen](char const* name,
                                    data::AuswahllistenInformation::Werte const& werte) {
        listen.emplace_back().setFeldName(name);
        listen.back().setEnumerationSet(werte);
        return AuswahllistenHelper::getAuswahllistenInfoAsPsl(listen);
    };
    EXPECT_EQ(AuswahllistenHelper::getAuswahllistenInfoAsPsl(listen), "");
    EXPECT_EQ(textWith("Art", {"B", "A"}), "Art:A|B");
    // A list without values is written as its name alone, with no colon.
    EXPECT_EQ(textWith("Leer", {}), "Art:A|B;Leer");
    // A name that occurs twice is not merged. The empty value leaves nothing between `:` and `|`,
    // and the last `;` belongs to the value "X;", which is written unchanged.
    EXPECT_EQ(textWith("Art", {"", "X;"}), "Art:A|B;Leer;Art:|X;");
}

}  // namespace
}  // namespace zelk
