#include "report/run_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/temp_dir.h"

namespace zolan::io {
namespace {

namespace fs = std::filesystem;

// Opens follow the access: a write empties the file, a read never creates or
// empties it, ReadCreate creates a missing file empty.
TEST(RunFiles, OpenModes) {
    test::TempDir dir;
    test::write_file("old.txt", "previous content\nsecond line\n");
    ASSERT_TRUE(open_unit(40, "old.txt", {Access::Write}));
    write_line(40, "new");
    close_unit(40);
    EXPECT_EQ(test::read_file("old.txt"), "new\n");

    std::string why;
    EXPECT_FALSE(open_unit(41, "missing.txt", {Access::Read}, &why));
    EXPECT_NE(why.find("missing.txt"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists("missing.txt"));
    EXPECT_FALSE(unit_open(41));

    ASSERT_TRUE(open_unit(41, "missing.txt", {Access::ReadIfExists}));
    std::string line;
    EXPECT_FALSE(read_line(41, line));
    close_unit(41);
    EXPECT_FALSE(fs::exists("missing.txt"));

    ASSERT_TRUE(open_unit(42, "created.txt", {Access::ReadCreate}));
    EXPECT_FALSE(read_line(42, line));
    close_unit(42);
    EXPECT_TRUE(fs::exists("created.txt"));

    test::write_file("keep.txt", "a\r\nb\n");
    ASSERT_TRUE(open_unit(43, "keep.txt", {Access::ReadCreate}));
    ASSERT_TRUE(read_line(43, line));
    EXPECT_EQ(line, "a");  // the CR before the LF is not part of the line
    ASSERT_TRUE(read_line(43, line));
    EXPECT_EQ(line, "b");
    close_unit(43);
    EXPECT_EQ(test::read_file("keep.txt"), "a\r\nb\n");

    fs::create_directory("folder");
    EXPECT_FALSE(open_unit(44, "folder", {Access::Write}, &why));
    EXPECT_FALSE(open_unit(44, "folder", {Access::Read}, &why));
    EXPECT_FALSE(open_unit(44, "", {Access::Write}, &why));
}

// What stands at a file's name decides whether it opens: a file written or
// created never through a symbolic link (to a file or dangling), a file only
// read through one; a pipe or a folder never, and without waiting on the
// pipe. A refused open leaves the link's target as it was and creates none.
TEST(RunFiles, OpensRefuseLinksPipesAndFolders) {
    enum class At { File, Link, Dangling, Pipe, Folder };
    struct Case {
        At at;
        bool write, read_create, read, read_if_exists;  // whether each access opens
    };
    const Case cases[] = {
        {At::File, true, true, true, true},
        {At::Link, false, false, true, true},
        // A missing file read if it exists reads as empty, and is not made.
        {At::Dangling, false, false, false, true},
        {At::Pipe, false, false, false, false},
        {At::Folder, false, false, false, false},
    };
    for (const Case& c : cases) {
        const Access access[] = {Access::Write, Access::ReadCreate, Access::Read, Access::ReadIfExists};
        const bool opens[] = {c.write, c.read_create, c.read, c.read_if_exists};
        for (int k = 0; k < 4; ++k) {
            test::TempDir dir;
            test::write_file("target.txt", "kept\n");
            if (c.at == At::File) test::write_file("name.txt", "kept\n");
            if (c.at == At::Link) fs::create_symlink("target.txt", "name.txt");
            if (c.at == At::Dangling) fs::create_symlink("made.txt", "name.txt");
            if (c.at == At::Pipe) {
                ASSERT_EQ(mkfifo("name.txt", 0600), 0);
            }
            if (c.at == At::Folder) fs::create_directory("name.txt");
            std::string why;
            EXPECT_EQ(open_unit(40, "name.txt", {access[k]}, &why), opens[k]) << static_cast<int>(c.at) << " " << k;
            if (!opens[k]) {
                EXPECT_TRUE(why.starts_with("name.txt: cannot open")) << why;
            }
            close_unit(40);
            EXPECT_EQ(test::read_file("target.txt"), "kept\n");
            EXPECT_FALSE(fs::exists("made.txt"));
        }
    }
    reset_write_failures();
}

// Lines are read up to fmt::MAXLINE characters (a CR LF end not counted); a
// longer one ends the reading and is told apart from the end of the file. A
// byte-order mark before the first line is not part of it.
TEST(RunFiles, LinesAreBounded) {
    test::TempDir dir;
    const std::string full(fmt::MAXLINE, 'x');
    test::write_file("lines.txt", "\xEF\xBB\xBF" "first\n" + full + "\r\n" + full + "y\nlast\n");
    ASSERT_TRUE(open_unit(40, "lines.txt", {Access::Read}));
    std::string line;
    ASSERT_TRUE(read_line(40, line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(read_line(40, line));
    EXPECT_EQ(line, full);
    EXPECT_FALSE(read_line(40, line));
    EXPECT_TRUE(line_too_long(40));
    EXPECT_EQ(line_source(40)->line_number(), 3);
    EXPECT_FALSE(read_line(40, line));  // the reading stays stopped
    close_unit(40);
    ASSERT_TRUE(open_unit(40, "lines.txt", {Access::Read}));
    EXPECT_FALSE(line_too_long(40));
    close_unit(40);
}

// Each unit has its own open line: rows built on two files at once do not
// mix, a write ending in '$' continues on the next write, and a close ends
// an open line.
TEST(RunFiles, CurrentLinePerUnit) {
    test::TempDir dir;
    ASSERT_TRUE(open_unit(40, "a.txt", {Access::Write}));
    ASSERT_TRUE(open_unit(41, "b.txt", {Access::Write, false, true}));
    current_line(40)->append("A1");
    current_line(41)->append("B1");
    current_line(40)->append("A2");
    end_record(41);
    end_record(40);
    write_fmt(40, "(\"open \",I3,$)", {7});
    write_fmt(40, "(\" more\")");
    write_fmt(41, "(A,\\)", {"left open"});
    close_unit(40);
    close_unit(41);
    EXPECT_EQ(test::read_file("a.txt"), "A1A2\nopen   7 more\n");
    EXPECT_EQ(test::read_file("b.txt"), "B1\nleft open\n");

    // Writes to a unit that is not open, or open for reading, are dropped.
    write_line(45, "nowhere");
    EXPECT_EQ(current_line(45), nullptr);
}

// Unformatted records: a 4-byte length before and after, 4-byte integers and
// 8-byte reals, little-endian; they read back whole.
TEST(RunFiles, UnformattedRecords) {
    test::TempDir dir;
    ASSERT_TRUE(open_unit(40, "u.bin", {Access::Write, true}));
    write_unf(40, {3, 2.5});
    write_unf(40, {-1});
    close_unit(40);
    const std::string bytes = test::read_file("u.bin");
    const unsigned char expect[] = {
        12, 0, 0, 0,  3, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0x04, 0x40,  12, 0, 0, 0,  // 2.5 = 0x4004000000000000
        4, 0, 0, 0,  0xff, 0xff, 0xff, 0xff,  4, 0, 0, 0,
    };
    ASSERT_EQ(bytes.size(), sizeof expect);
    EXPECT_EQ(std::memcmp(bytes.data(), expect, sizeof expect), 0);

    ASSERT_TRUE(open_unit(41, "u.bin", {Access::Read, true}));
    std::string rec;
    ASSERT_TRUE(read_unf(41, rec));
    ASSERT_EQ(rec.size(), 12u);
    double r = 0;
    std::memcpy(&r, rec.data() + 4, 8);
    EXPECT_EQ(r, 2.5);
    ASSERT_TRUE(read_unf(41, rec));
    EXPECT_EQ(rec.size(), 4u);
    EXPECT_FALSE(read_unf(41, rec));
    close_unit(41);
}

// A list-directed read through a unit names the file and the line of a fault.
TEST(RunFiles, ListReadThroughUnit) {
    test::TempDir dir;
    test::write_file("in.dat", "1 2.5\nabc\n");
    ASSERT_TRUE(open_unit(15, "in.dat", {Access::Read}));
    int i = 0;
    double r = 0;
    ASSERT_TRUE(read_list(15, {i, r}).ok());
    EXPECT_EQ(i, 1);
    EXPECT_EQ(r, 2.5);
    const fmt::ReadStatus st = read_list(15, {i});
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message.find("in.dat"), std::string::npos) << st.message;
    EXPECT_NE(st.message.find("line 2"), std::string::npos) << st.message;
    close_unit(15);
}

// A write that fails (a full device) is remembered for the run's status.
TEST(RunFiles, WriteFailureIsRecorded) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    reset_write_failures();
    ASSERT_TRUE(open_unit(40, "/dev/full", {Access::Write}));
    write_line(40, "lost");
    close_unit(40);
    EXPECT_NE(first_write_failure().find("/dev/full"), std::string::npos);
    reset_write_failures();
}

// A scratch file is made new and never takes a name that stands in the
// folder: whatever is there under its name (a user's file, a pipe, a folder,
// a link, dangling or not) is left as it was, the scratch takes the next
// free name and drops it at once, so the folder holds what it held before,
// and the open file still writes and reads back. With every name it may take
// in use it is refused, naming them.
TEST(RunFiles, ScratchFilesAreMadeNewAndNameless) {
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"nothing there", [] {}},
        {"a user's file and the next name too", [] { test::write_file("fort2", "mine\n"), test::write_file("fort2.1", "also\n"); }},
        {"a pipe", [] { ASSERT_EQ(mkfifo("fort2", 0600), 0); }},
        {"a folder", [] { fs::create_directory("fort2"); }},
        {"a link to a file", [] { test::write_file("target.txt", "kept\n"), fs::create_symlink("target.txt", "fort2"); }},
        {"a dangling link", [] { fs::create_symlink("made.txt", "fort2"); }},
    };
    const auto listing = [] {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(".")) {
            const auto st = fs::symlink_status(e.path());
            out.push_back(e.path().filename().string() + ":" + std::to_string(static_cast<int>(st.type())) + ":" +
                          (st.type() == fs::file_type::regular ? test::read_file(e.path()) : ""));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        c.plant();
        const auto before = listing();
        std::string why;
        std::FILE* f = open_scratch("fort2", &why);
        ASSERT_NE(f, nullptr) << why;
        EXPECT_EQ(listing(), before);
        const double out[3] = {1.5, -2.25, 1e300};
        double back[3] = {0, 0, 0};
        ASSERT_EQ(std::fwrite(out, sizeof(double), 3, f), 3u);
        ASSERT_EQ(std::fseek(f, 0, SEEK_SET), 0);
        ASSERT_EQ(std::fread(back, sizeof(double), 3, f), 3u);
        EXPECT_EQ(std::memcmp(out, back, sizeof out), 0);
        std::fclose(f);
        EXPECT_EQ(listing(), before);
    }
    test::TempDir dir;
    test::write_file("fort2", "");
    for (int k = 1; k <= 99; ++k) test::write_file("fort2." + std::to_string(k), "");
    std::string why;
    EXPECT_EQ(open_scratch("fort2", &why), nullptr);
    EXPECT_EQ(why, "fort2: files of this name and of the names fort2.1 to fort2.99 stand in the run folder; the scratch "
                   "file needs one of them");
}

}  // namespace
}  // namespace zolan::io
