/*
 * Checks the path helpers, the listing and reading of files, and how shared libraries are
 * inspected and loaded. The library tests take the bytes of STAMPED_LIBRARY and cut, pad or alter
 * them to get damaged, huge and foreign files. Reading a version must not run the library; running
 * it leaves the variable STAMPED_WAS_RUN in the process, which is how the tests tell the two
 * apart.
 */
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <link.h>
#include <sys/stat.h>

#include <gmock/gmock.h>

#include <zelk/util/Files.h>
#include <zelk/util/Latin9.h>
#include <zelk/util/SharedLib.h>
#include <zelk/util/ZelkException.h>

#include "tests/support/Library.h"
#include "tests/support/Sandbox.h"

namespace zelk::zelkutil {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Files, Paths) {
    EXPECT_EQ(concatPath("/a/", "/b"), "/a/b");
    EXPECT_EQ(getOnlyFilenameOfFullFilename("/a/b.xml"), "b.xml");
    EXPECT_EQ(getOnlyPathOfFullFilename(getAbsolutePath("b.xml")), getCurrentDirectory());
    EXPECT_TRUE(fileExists(concatPath(getApplicationDirectory(), "util_test")));
}

TEST(Files, ListsAndReadsFilesAndLinksOnly) {
    test::TempDir const dir;
    // The explicit length keeps the NUL byte in the content; taken as a plain C string the text
    // would end after "a".
    dir.write("b.so", std::string_view("a\0b", 3));
    dir.write("Z", "");
    dir.write("folder/inner", "");
    fs::create_symlink("nowhere", dir / "a.link");
    mkfifo((dir / "pipe").c_str(), 0600);

    // "*.*" also matches names without a dot, such as "Z". The order is by byte value, so capitals
    // come first. The dangling link is listed, while the folder and the pipe are not.
    EXPECT_THAT(DirReader(dir.path(), "*.*").getFiles(), ElementsAre("Z", "a.link", "b.so"));
    EXPECT_THAT(DirReader(dir.path(), "*.so").getFiles(), ElementsAre("b.so"));
    EXPECT_THAT(DirReader(dir / "missing", "*.*").getFiles(), IsEmpty());

    EXPECT_EQ(readBinaryFromFile(dir / "b.so"), std::string("a\0b", 3));
    EXPECT_EQ(readBinaryFromFile(dir / "b.so", 1), "a");
    EXPECT_EQ(readBinaryFromFile(dir / "Z"), "");
    // None of these can be read as a file, and nullopt keeps them apart from the empty file "Z",
    // which gives "". Opening the pipe in the ordinary blocking way would hang here, since it has
    // no writer.
    for (char const* name : {"a.link", "folder", "pipe"}) {
        EXPECT_EQ(readBinaryFromFile(dir / name), std::nullopt) << name;
    }
}

TEST(Files, ReadsToTheEndAndFailsForWhatCannotBeHeld) {
    test::TempDir const dir;
    // Files under /proc report a size of 0 although they have content, so a reader that relied on
    // the reported size would return nothing. The link also shows that links are followed.
    fs::create_symlink("/proc/self/environ", dir / "environ");
    std::ifstream direct("/proc/self/environ", std::ios::binary);
    std::string const environment{std::istreambuf_iterator<char>(direct), {}};
    ASSERT_GT(environment.size(), 3U);
    EXPECT_EQ(readBinaryFromFile(dir / "environ"), environment);
    EXPECT_EQ(readBinaryFromFile(dir / "environ", 3), environment.substr(0, 3));

    // A sparse file takes up hardly any disk space. Reading all of the tebibyte must end in
    // nullopt, while a limit of 7 bytes returns just the start.
    auto const huge = dir.writeSparse("huge", "<start>", test::kTebibyte);
    EXPECT_EQ(readBinaryFromFile(huge), std::nullopt);
    EXPECT_EQ(readBinaryFromFile(huge, 7), "<start>");
}

TEST(SharedLib, VersionsAreReadWithoutRunningTheFile) {
    test::TempHome const home;
    fs::create_symlink(STAMPED_LIBRARY, home / "bare");
    std::string product;
    std::string file;
    // The bare name, without folder or ending, is found in the temporary home; the load further
    // down is given the full path.
    ASSERT_TRUE(getSharedLibVersionInfo("bare", product, file));
    EXPECT_EQ(product, "17.2.0.4");
    EXPECT_EQ(file, "3.1");
    // Has to come before the load below: the library's constructor function sets the variable, and
    // nothing removes it afterwards.
    EXPECT_EQ(std::getenv("STAMPED_WAS_RUN"), nullptr);

    SharedLib const library(home / "bare");
    EXPECT_NE(std::getenv("STAMPED_WAS_RUN"), nullptr);
    EXPECT_NE(library.getSymbol("stampedAnswer"), nullptr);
    EXPECT_EQ(library.getSymbol("absent"), nullptr);
}

TEST(SharedLib, AHugeFileIsReadOnlyWhereItsHeadersSay) {
    test::TempDir const dir;
    // The library's own bytes stay at the front, so the offsets in its headers remain valid and
    // the long hole behind them need not be read.
    auto const padded =
        dir.writeSparse("padded.so", *readBinaryFromFile(STAMPED_LIBRARY), test::kTebibyte);
    std::string product;
    std::string file;
    ASSERT_TRUE(getSharedLibVersionInfo(padded, product, file));
    EXPECT_EQ(product + ';' + file, "17.2.0.4;3.1");
    EXPECT_NE(SharedLib(padded).getSymbol("stampedAnswer"), nullptr);

    auto const zeros = dir.writeSparse("zeros.so", "", test::kTebibyte);
    EXPECT_FALSE(getSharedLibVersionInfo(zeros, product, file));
    EXPECT_THROW(SharedLib{zeros}, exception::ZelkException);
}

TEST(SharedLib, DamagedFilesGiveNoVersionAndDoNotLoad) {
    test::TempDir const dir;
    auto const whole = *readBinaryFromFile(STAMPED_LIBRARY);
    // From nothing at all to a single missing byte. "1.0;1.0" resembles a version but is no
    // library, and 30 bytes end inside the ELF header.
    for (auto const& bytes : {std::string(), std::string("1.0;1.0"), whole.substr(0, 30),
                              whole.substr(0, 2000), whole.substr(0, whole.size() - 1)}) {
        auto const path = dir.write("damaged.so", bytes);
        // One string serves as both outputs, so a write to either of them on failure would show.
        std::string version = "untouched";
        EXPECT_FALSE(getSharedLibVersionInfo(path, version, version)) << bytes.size();
        EXPECT_EQ(version, "untouched");
        EXPECT_THROW(SharedLib{path}, exception::ZelkException) << bytes.size();
    }
}

TEST(SharedLib, TellsWhyAFileIsNotLoaded) {
    test::TempDir const dir;
    auto const whole = *readBinaryFromFile(STAMPED_LIBRARY);
    auto executable = whole;
    // Changes the file type alone. The file stays complete and fits the machine, so the refusal is
    // left to the system's loader, whose own wording is expected below.
    executable[offsetof(ElfW(Ehdr), e_type)] = ET_EXEC;
    using enum SharedLibMangel;
    struct Case {
        std::string bytes;
        SharedLibMangel mangel;
        std::string text;
    };
    // The big-endian case is cut to 20 bytes, yet it must be reported as foreign and not as
    // incomplete: the machine is judged before the completeness. The same library cut to 2000
    // bytes without other changes is incomplete.
    for (auto const& fall : {
             Case{whole.substr(0, 2000), Unvollstaendig,
                  "Die Datei ist keine vollständige Bibliothek."},
             Case{test::forOtherMachine(whole, test::OtherMachine::Class32), FremdeMaschine,
                  "Die Datei ist eine Bibliothek für eine andere Maschine."},
             Case{test::forOtherMachine(whole, test::OtherMachine::BigEndian).substr(0, 20),
                  FremdeMaschine, "Die Datei ist eine Bibliothek für eine andere Maschine."},
             Case{test::forOtherMachine(whole, test::OtherMachine::Processor), FremdeMaschine,
                  "Die Datei ist eine Bibliothek für eine andere Maschine."},
             Case{executable, VomSystemAbgelehnt, "cannot dynamically load executable"},
         }) {
        try {
            SharedLib{dir.write("refused.so", fall.bytes)};
            ADD_FAILURE() << fall.text;
        } catch (SharedLibRefused const& refusal) {
            EXPECT_EQ(refusal.getMangel(), fall.mangel) << fall.text;
            // Messages are held in Latin-9 and the expected texts in UTF-8, hence the conversion.
            // Just the ending is compared, as other text may stand before the reason.
            EXPECT_THAT(latin9ToUtf8(refusal.getMessage()), testing::EndsWith(fall.text));
        }
    }
    try {
        SharedLib{dir / "absent.so"};
        ADD_FAILURE();
    } catch (SharedLibRefused const& refusal) {
        EXPECT_EQ(refusal.getMangel(), Unlesbar);
        EXPECT_EQ(refusal.getErrorcode(), ZELK_DATEI_FEHLT);
    }
}

}  // namespace
}  // namespace zelk::zelkutil
