// A file named on the cloning program's command line, and later starts handing theirs to the
// running instance: this test process is the running instance, the later start a real KLR52M.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "gui/app_session.h"
#include "gui/main_window.h"
#include "platform/instance_lock.h"
#include "shell/environ.h"
#include "tests/gui/gui_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace klr {
namespace {

class InstanceHandover : public testing::Test {
protected:
    InstanceHandover() {
        test::App();
        setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        std::filesystem::copy_file(test::BinDir() + "KLR52M_MPT.hcf", fileA_);
        std::filesystem::copy_file(test::BinDir() + "KLR52M_MPT.hcf", fileB_);
    }
    ~InstanceHandover() override {
        if (session_) session_->Window().close();
        session_.reset();
    }
    void Start(std::vector<std::string> args) {
        AppSession::Options options;
        options.settingsPath = files_.File("settings.ini");
        options.ownMessageBoxes = false;
        session_ = std::make_unique<AppSession>(QSize(1280, 900), options);
        ASSERT_TRUE(session_->FirstInstance());
        session_->Start(args);
    }
    std::string Caption() { return session_->Window().windowTitle().toStdString(); }

    // Runs a later start of the real program to its end while this instance keeps serving.
    int LaterStart(const QStringList& args) {
        QProcess later;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Path()));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(files_.Path()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        later.setProcessEnvironment(env);
        later.setWorkingDirectory(QString::fromStdString(files_.Path()));
        later.start(QString::fromStdString(test::BinDir() + "KLR52M"), args);
        EXPECT_TRUE(later.waitForStarted());
        for (int waited = 0; later.state() != QProcess::NotRunning && waited < 20000; waited += 10) {
            QTest::qWait(10);
        }
        EXPECT_EQ(later.state(), QProcess::NotRunning) << "the later start did not end";
        later.waitForFinished(1000);
        return later.exitStatus() == QProcess::NormalExit ? later.exitCode() : -1;
    }
    bool WaitForCaption(const std::string& part) {
        for (int waited = 0; waited < 5000; waited += 10) {
            if (Caption().find(part) != std::string::npos) return true;
            QTest::qWait(10);
        }
        return false;
    }

    test::TempDir runtime_;
    test::TempDir files_;
    std::string fileA_ = files_.File("radio one.hcf");
    std::string fileB_ = files_.File("radio two.hcf");
    test::ScriptedUi ui_;
    std::unique_ptr<AppSession> session_;
};

TEST_F(InstanceHandover, FileOnTheCommandLineIsOpened) {
    Start({"KLR52M", "/KESTREL", "--unknown", fileA_});
    EXPECT_NE(Caption().find("radio one"), std::string::npos) << Caption();
}

TEST_F(InstanceHandover, LaterStartHandsItsFileOverAndRaisesTheWindow) {
    Start({"KLR52M"});
    EXPECT_EQ(Caption().find("radio"), std::string::npos) << Caption();

    // A relative name means the later start's working folder.
    session_->Window().showMinimized();
    EXPECT_EQ(LaterStart({"radio two.hcf"}), 0);
    EXPECT_TRUE(WaitForCaption("radio two")) << Caption();
    EXPECT_FALSE(session_->Window().windowState() & Qt::WindowMinimized);

    // Without a file the running window only comes up; its file stays.
    session_->Window().showMinimized();
    EXPECT_EQ(LaterStart({}), 0);
    QTest::qWait(200);
    EXPECT_FALSE(session_->Window().windowState() & Qt::WindowMinimized);
    EXPECT_NE(Caption().find("radio two"), std::string::npos) << Caption();
}

// An unusable lock (here a folder where its file belongs) must not keep the program from
// starting, nor be mistaken for another copy running: it starts, with a warning that names the
// lock's path.
TEST_F(InstanceHandover, UnusableLockStartsTheProgramWithAWarning) {
    const std::string lock = InstanceLock::LockPath(kInstanceLockName);
    std::filesystem::create_directory(lock);
    Start({"KLR52M", fileA_});
    EXPECT_NE(Caption().find("radio one"), std::string::npos) << Caption();
    ASSERT_EQ(ui_.Boxes().size(), 1u);
    EXPECT_EQ(ui_.Boxes()[0].icon, MsgIcon::Warning);
    EXPECT_NE(ui_.Boxes()[0].text.find(lock), std::string::npos) << ui_.Boxes()[0].text;
    EXPECT_NE(ui_.Boxes()[0].text.find("second copy"), std::string::npos) << ui_.Boxes()[0].text;
}

}  // namespace
}  // namespace klr
