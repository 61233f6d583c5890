// The file chooser's choice among its ways, with stand-ins for the portal and the dialog
// programs, so nothing here needs a desktop, zenity, kdialog or a session bus.
#include "engine/platform/FileChooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <future>
#include <thread>

#include "engine/app/Globals.h"
#include "tests/support/ScopedEnv.h"

using namespace engine;
using Kind = FileChooserBackend::Result::Kind;
using Outcome = FileChooserAnswer::Outcome;
using testing_support::ScopedEnv;

namespace {

// A way that answers as it is told and counts how often it was asked.
class FakeWay : public FileChooserBackend {
public:
    FakeWay(std::string name, Result result) : name_(std::move(name)), result_(std::move(result)) {}
    std::string name() const override { return name_; }
    // Ignores the stop flag and returns at once. Through the service this runs off the test's
    // thread, and the counters are plain fields, so a test may read them only after the answer has
    // been waited for.
    Result Pick(const FileChooserRequest& request, const std::atomic<bool>&) override {
        ++asked;
        title = request.title;
        return result_;
    }
    int asked = 0;
    std::string title;

private:
    std::string name_;
    Result result_;
};

// The path and the "not installed" detail go into every result, whatever its kind. A cancelled
// fake therefore still carries a path, which lets the tests see that Choose drops it.
std::shared_ptr<FakeWay> way(std::string name, Kind kind, std::string path = {}) {
    return std::make_shared<FakeWay>(std::move(name),
                                     FileChooserBackend::Result{kind, path, "not installed"});
}

// A way that stays open until the chooser is stopped, as a dialog the player leaves up.
class OpenDialog : public FileChooserBackend {
public:
    std::string name() const override { return "open dialog"; }
    Result Pick(const FileChooserRequest&, const std::atomic<bool>& stop) override {
        // Tells the test that the dialog is up. A promise can be set only once, so one OpenDialog
        // serves a single Pick; a second would throw.
        opened.set_value();
        while (!stop)
            std::this_thread::yield();
        // Reached only once stop has been seen, so a true value proves that the dialog was told to
        // go.
        returned = true;
        return {Kind::Cancelled, {}, {}};
    }
    std::promise<void> opened;
    std::atomic<bool> returned{false};
};

class FileChooserTest : public ::testing::Test {
protected:
    // The service keeps its backends and its enabled flag in static state, and the tests below
    // change both without undoing it. Resetting on both sides of a test also shields it from
    // whatever ran earlier in the process.
    FileChooserTest() { ResetGlobals(); }
    ~FileChooserTest() override { ResetGlobals(); }
    // Never set by a test; it is passed wherever a pick or a program should run to its end.
    std::atomic<bool> stop{false};
};

} // namespace

TEST_F(FileChooserTest, TheFirstWayThatIsThereAnswers) {
    struct Case {
        const char* what;
        // By position: the same order is used for the fakes built below and for the counts in
        // asked.
        std::vector<Kind> ways; // portal, zenity, kdialog
        Outcome outcome;
        std::string chooser;
        std::vector<int> asked;
    } cases[] = {
        {"the portal answers",
         {Kind::Chosen, Kind::Chosen, Kind::Chosen},
         Outcome::Chosen,
         "portal",
         {1, 0, 0}},
        {"no portal: zenity",
         {Kind::Unavailable, Kind::Chosen, Kind::Chosen},
         Outcome::Chosen,
         "zenity",
         {1, 1, 0}},
        {"kdialog last",
         {Kind::Unavailable, Kind::Unavailable, Kind::Chosen},
         Outcome::Chosen,
         "kdialog",
         {1, 1, 1}},
        {"a cancel is an answer",
         {Kind::Cancelled, Kind::Chosen, Kind::Chosen},
         Outcome::Cancelled,
         "portal",
         {1, 0, 0}},
        {"none there",
         {Kind::Unavailable, Kind::Unavailable, Kind::Unavailable},
         Outcome::NoChooser,
         "",
         {1, 1, 1}},
    };
    // Take "no portal: zenity": the portal is asked, reports Unavailable and leaves one note.
    // Zenity is asked next and has chosen, so the search ends with /p/zenity.png, and kdialog's
    // count stays 0. Only Unavailable moves on to the next way; a cancel ends the search as a
    // choice does, or the player would face a second dialog after closing the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<FakeWay>> fakes = {way("portal", c.ways[0], "/p/portal.png"),
                                                       way("zenity", c.ways[1], "/p/zenity.png"),
                                                       way("kdialog", c.ways[2], "/p/kdialog.png")};
        // The same objects seen through the base pointer; fakes keeps the concrete type so the
        // counts can be read afterwards.
        std::vector<FileChooserBackendPtr> ways(fakes.begin(), fakes.end());
        FileChooserAnswer answer = FileChooser::Choose(ways, {"Pick one", 512, {}}, stop);
        EXPECT_EQ(answer.outcome, c.outcome);
        EXPECT_EQ(answer.chooser, c.chooser);
        // Only a choice carries a path. In the cancel case the fake did hand back /p/portal.png,
        // and it must not come through.
        EXPECT_EQ(answer.path, c.outcome == Outcome::Chosen ? "/p/" + c.chooser + ".png" : "");
        EXPECT_EQ(answer.maxSize, 512);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(fakes[i]->asked, c.asked[i]) << fakes[i]->name();
        // A line for each way passed over.
        EXPECT_EQ(answer.notes.size(), size_t(std::count(c.ways.begin(), c.ways.end(), Kind::Unavailable)));
    }
    // An empty list ends like one in which no way was there, not as a cancel.
    FileChooserAnswer none = FileChooser::Choose({}, {"Pick one", 512, {}}, stop);
    EXPECT_EQ(none.outcome, Outcome::NoChooser);
}

// What a dialog program did, read as an answer.
TEST_F(FileChooserTest, ADialogProgramsEndIsReadAsItsAnswer) {
    auto exited = [](int status, std::string output) {
        ChildRun run;
        run.started = true;
        run.exitStatus = status;
        run.output = std::move(output);
        return run;
    };
    ChildRun missing;
    missing.error = "No such file or directory";
    // Used for two cases below. The same run is a failure of the program when nobody stopped it,
    // and a cancel when the chooser itself ended it.
    ChildRun crashed;
    crashed.started = true;
    crashed.signal = 11;
    // The exit status is judged before the output. Status 0 with a non-empty first line is a
    // choice, status 0 without one is a cancel, and so is status 1. Any other status means the way
    // did not work, even if something was printed: "/a.png" with status 5 gives Unavailable and no
    // path.
    struct Case {
        const char* what;
        ChildRun run;
        bool stopped;
        Kind kind;
        std::string path;
    } cases[] = {
        {"a path printed", exited(0, "/home/p/Pictures/me.jpg\n"), false, Kind::Chosen,
         "/home/p/Pictures/me.jpg"},
        {"spaces kept, no newline", exited(0, "/home/p/my photo.png"), false, Kind::Chosen,
         "/home/p/my photo.png"},
        {"the first line only", exited(0, "/a.png\n/b.png\n"), false, Kind::Chosen, "/a.png"},
        {"nothing printed", exited(0, ""), false, Kind::Cancelled, ""},
        {"an empty line", exited(0, "\n"), false, Kind::Cancelled, ""},
        {"the dialog closed", exited(1, ""), false, Kind::Cancelled, ""},
        {"another status", exited(5, "/a.png\n"), false, Kind::Unavailable, ""},
        {"the program is missing", missing, false, Kind::Unavailable, ""},
        {"a crash", crashed, false, Kind::Unavailable, ""},
        {"ended by us", crashed, true, Kind::Cancelled, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileChooserBackend::Result result = ReadChildRun(c.run, "zenity", c.stopped);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.path, c.path);
        // The detail has to name the program, since it is what tells one failed way from another.
        if (c.kind == Kind::Unavailable) {
            EXPECT_NE(result.detail.find("zenity"), std::string::npos) << result.detail;
        }
    }
}

// The real start of a program, on programs every machine has.
TEST_F(FileChooserTest, ProgramsRunWithoutAShellAndTheirOutputIsRead) {
    // The format's backslash and n reach printf as two characters, and printf itself turns them
    // into the newline. A shell would have split the last argument at the semicolon and run the
    // part in $(...), so getting it back unchanged shows that none was involved.
    ChildRun printed = RunChild({"printf", "%s\\n", "/tmp/a b; $(rm -rf x).png"}, stop);
    ASSERT_TRUE(printed.started) << printed.error;
    EXPECT_EQ(printed.exitStatus, 0);
    EXPECT_EQ(printed.output, "/tmp/a b; $(rm -rf x).png\n") << "an argument reaches the program as it is";

    // Status 1 with no output is the pair that ReadChildRun takes for a closed dialog, so it must
    // arrive as a normal end and not as a failed start.
    ChildRun refused = RunChild({"false"}, stop);
    EXPECT_TRUE(refused.started);
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.output, "");

    // A program that cannot be found shows in started and error, so it is not mistaken for one
    // that ran and returned a status.
    ChildRun missing = RunChild({"velmora-no-such-chooser"}, stop);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.empty());

    // Stopped while it runs, it is ended at once.
    std::atomic<bool> stopped{true};
    // The flag is set before the call, yet the program is still expected to start and then be
    // ended by SIGTERM. Left alone, sleep would end by itself after 30 seconds with no signal.
    ChildRun ended = RunChild({"sleep", "30"}, stopped);
    EXPECT_TRUE(ended.started);
    EXPECT_EQ(ended.signal, SIGTERM);
}

TEST_F(FileChooserTest, DialogProgramsAreAskedForPicturesAndNeedADisplay) {
    std::vector<std::vector<std::string>> ran;
    // Stands in for RunChild: it records each command line and answers as if a picture had been
    // picked, so no program is started.
    auto runner = [&](const std::vector<std::string>& argv, const std::atomic<bool>&) {
        ran.push_back(argv);
        ChildRun run;
        run.started = true;
        run.exitStatus = 0;
        run.output = "/pictures/me.webp\n";
        return run;
    };
    FileChooserRequest request{"Select Your Photo", 512, "/pictures"};
    {
        // Either variable is enough to mean a display, so both have to go. A dialog program that
        // fails for want of a display would be read as a cancel, and Choose would stop there
        // instead of trying the next way. The check must therefore come before the program is run.
        ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_EQ(ZenityFileChooser(runner)->Pick(request, stop).kind, Kind::Unavailable);
        EXPECT_TRUE(ran.empty()) << "without a display the program would fail as a cancel does";
    }
    // Nothing connects to this display; the value only has to be non-empty, because the runner
    // starts no program.
    ScopedEnv display("DISPLAY", ":7");
    auto zenity = ZenityFileChooser(runner)->Pick(request, stop);
    EXPECT_EQ(zenity.kind, Kind::Chosen);
    EXPECT_EQ(zenity.path, "/pictures/me.webp");
    auto kdialog = KDialogFileChooser(runner)->Pick(request, stop);
    EXPECT_EQ(kdialog.kind, Kind::Chosen);
    ASSERT_EQ(ran.size(), 2u);
    // The start folder gains a trailing slash, /pictures to /pictures/, so that zenity opens that
    // folder instead of preselecting an entry of that name. The patterns are listed in both letter
    // cases because they may be matched case-sensitively.
    EXPECT_EQ(ran[0],
              (std::vector<std::string>{"zenity", "--file-selection", "--title=Select Your Photo",
                                        "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG "
                                        "*.webp *.WEBP",
                                        "--filename=/pictures/"}));
    // kdialog takes the folder as a plain argument without the slash, and its filter has the
    // patterns first and the label last, the reverse of zenity's.
    EXPECT_EQ(ran[1], (std::vector<std::string>{
                          "kdialog", "--title", "Select Your Photo", "--getopenfilename", "/pictures",
                          "*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.webp *.WEBP|Pictures"}));
}

TEST_F(FileChooserTest, ThePortalsFileAddressesBecomePaths) {
    // No path comes back unless the address names a file on this machine: the host must be empty
    // or localhost, and the scheme may be in any letter case. Escapes are decoded byte by byte, so
    // %C3%A9 becomes the two UTF-8 bytes of one letter and %23 a plain #. A cut-off escape, one
    // that is not hexadecimal, or %00 refuses the whole address; a zero byte would end the path
    // early in system calls.
    struct Case {
        const char* uri;
        std::optional<std::filesystem::path> path;
    } cases[] = {
        {"file:///home/p/Pictures/me.jpg", "/home/p/Pictures/me.jpg"},
        {"file:///home/p/My%20Photos/caf%C3%A9.png", "/home/p/My Photos/caf\xC3\xA9.png"},
        {"FILE://localhost/tmp/a.png", "/tmp/a.png"},
        {"file:///run/user/1000/doc/4f2a/a%23b.webp", "/run/user/1000/doc/4f2a/a#b.webp"},
        {"file://otherhost/tmp/a.png", std::nullopt},
        {"https://example.org/a.png", std::nullopt},
        {"file:///tmp/a%2", std::nullopt},
        {"file:///tmp/a%zz.png", std::nullopt},
        {"file:///tmp/a%00.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathFromFileUri(c.uri), c.path) << c.uri;
}

// The service: answers come from Poll on the game's thread, never from inside the call.
TEST_F(FileChooserTest, AnswersComeFromPollOnly) {
    auto fake = way("portal", Kind::Chosen, "/p/me.png");
    FileChooser::SetBackends({fake});
    std::vector<FileChooserAnswer> answers;
    FileChooser::PickImage("Select Your Photo From Gallery", 512,
                           [&](const FileChooserAnswer& a) { answers.push_back(a); });
    // The fake returns at once, so its pick may already be over here. The chooser still counts as
    // open until Poll has handed the answer out, which is why the next press is treated as a
    // second one.
    EXPECT_TRUE(FileChooser::isOpen());
    // A second press while the first is open is a cancel, and asks nothing.
    FileChooser::PickImage("again", 512, [&](const FileChooserAnswer& a) { answers.push_back(a); });
    // Waits until the answer is ready but does not deliver it, so the list must still be empty on
    // the next line.
    ASSERT_TRUE(FileChooser::WaitUntilAnswered(std::chrono::seconds(10)));
    EXPECT_TRUE(answers.empty());
    FileChooser::Poll();
    ASSERT_EQ(answers.size(), 2u);
    // The second press was settled on the spot while the first had to go through its way, so the
    // cancel is expected first.
    EXPECT_EQ(answers[0].outcome, Outcome::Cancelled) << "the second press";
    EXPECT_EQ(answers[1].outcome, Outcome::Chosen);
    EXPECT_EQ(answers[1].path, "/p/me.png");
    // One request and the first title: the second press never reached the way.
    EXPECT_EQ(fake->asked, 1);
    EXPECT_EQ(fake->title, "Select Your Photo From Gallery");
    EXPECT_FALSE(FileChooser::isOpen());

    FileChooser::setEnabled(false);
    FileChooser::PickImage("off", 512, [&](const FileChooserAnswer& a) { answers.push_back(a); });
    // Even an answer known at once is held back for Poll, so a caller never gets its callback from
    // within PickImage. No wait is needed before the Poll below, as nothing is asked.
    EXPECT_EQ(answers.size(), 2u);
    FileChooser::Poll();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2].outcome, Outcome::NoChooser);
    EXPECT_EQ(fake->asked, 1);
}

// The window closes while the dialog is up: the dialog is told to go, nothing is answered and
// nothing is waited for.
TEST_F(FileChooserTest, ShutdownClosesAnOpenChooserWithoutAnswering) {
    // The test keeps its own reference, so the dialog can still be looked at after Shutdown.
    auto dialog = std::make_shared<OpenDialog>();
    FileChooser::SetBackends({dialog});
    bool answered = false;
    FileChooser::PickImage("Select", 512, [&](const FileChooserAnswer&) { answered = true; });
    // Without this, Shutdown could come before Pick had begun, and the test would not be closing
    // an open dialog.
    dialog->opened.get_future().wait();
    FileChooser::Shutdown();
    // Checked straight after Shutdown, so Shutdown may return only when Pick has come back; until
    // then the way's thread could still be using the dialog.
    EXPECT_TRUE(dialog->returned);
    EXPECT_FALSE(FileChooser::isOpen());
    // OpenDialog returned Cancelled when it was stopped. A Poll now would deliver that result if
    // it had been kept.
    FileChooser::Poll();
    EXPECT_FALSE(answered);
}
