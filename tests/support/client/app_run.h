#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/game_entry.h"
#include "devserver/dev_server.h"
#include "platform/engine/null_backend.h"
#include "platform/host/desktop_activity.h"
#include "platform/host/desktop_adverts.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {

/// The whole client with no display, against a development server of its own:
///
///     AppRun app;
///     app.WriteScript(R"(function Bridge.ShowFloatTip(text) ... end)");
///     app.LaunchToScript();
///     GameEntry::FGUI->ShowFloatTip("hello");
///
/// Read the log from `Logs`: another `LogCapture` must not straddle a launch or an end.
struct AppRun {
    /// The content starts with the login pictures and a script that does nothing. In the updatable modes the package
    /// is empty, so that all of it has to be downloaded.
    explicit AppRun(ResourceMode mode = ResourceMode::InPlace);

    std::filesystem::path ContentFolder() const { return Folder / "content"; }
    void WriteAsset(const std::string& name, std::string_view bytes) const;
    /// The hot-update script, with `body` adding to, or replacing, the functions of its entry class `Bridge`.
    void WriteScript(std::string_view body) const;
    /// Copies the sample's content over the present one.
    void UseSampleContent() const;

    /// Ends the present run, if any, and assembles another without starting it. Unless `Settings` name a server by
    /// then, it starts `Server` too.
    Application& Assemble();
    void Launch() { Assemble().Start(); }
    /// Launches and runs until the script has started. Raises an error when it never does.
    void LaunchToScript();
    void RunToScript();

    void RunFrames(int count, float seconds = 1.0f / 60);
    /// Runs frames of `seconds` each while real sockets do their work. False when they take absurdly long.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& isDone, float seconds = 0.001f);
    /// Touches the middle of the widget, and runs a frame.
    void Click(const Widget& widget);

    DesktopActivity& Activity();
    DesktopAdverts& Adverts();
    std::vector<std::string> Errors() const { return Logs.Messages(LogLevel::Error); }
    /// What `Server` has been sent so far.
    std::vector<DevServerOptions::Report> ErrorReports() const;

private:
    void StartServer();

    mutable std::mutex m_ReportsMutex;
    std::vector<DevServerOptions::Report> m_ErrorReports;

public:
    TemporaryFolder Folder;
    ApplicationSettings Settings;
    NullBackend Backend;
    LogCapture Logs;
    std::vector<std::string> OpenedUrls;
    std::optional<DevServer> Server;
    std::optional<Application> App;
};

}  // namespace tavro
