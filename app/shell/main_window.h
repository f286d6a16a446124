// The main window: loaded from its description, then composed of its skin and skinned
// controls, with the handlers of its buttons bound. Owns the application objects and the
// match runs for the life of the program.
#pragma once

#include "app/aids/keyword_search.h"
#include "app/aids/syntax_help.h"
#include "app/regex/match_runner.h"
#include "app/regex/replace_runner.h"
#include "app/shell/application_objects.h"
#include "app/shell/background_jobs.h"
#include "app/shell/main_window_controls.h"
#include "app/shell/work_tab.h"
#include "platform/tray_icon.h"
#include "platform/window_handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class LiveMarks;
class MainWindowMatchView;

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window from the main window description; the created event composes it.
    platform::WindowHandle load();

    platform::WindowHandle handle() const { return window_; }
    ApplicationObjects& objects() { return objects_; }
    // The named standard controls and menus, found once the window has been created; read
    // from any thread after that.
    const MainWindowControls& controls() const { return controls_; }
    // Expires when the window's objects go: work posted for later holds it weakly.
    std::weak_ptr<int> lifetime() const { return alive_; }

    // Makes the visible views match the current tab; callable from any thread.
    void ShowTabView();
    // Selects `tab` and makes the visible views match it; callable from any thread.
    void showWorkTab(WorkTab tab);
    // Starts a match run on a worker thread; a run still filling the table stops.
    void StartMatchRun();
    // Whether a match run is still going; tests serve the window until it has ended.
    bool matchRunning();
    // Result row `row` double-clicked or entered: shows the test text with that row's match
    // selected; a row of an older text selects nothing and the status line says so.
    void ShowMatchOfRow(int row);
    // Whether the live marks of the last change are still to come.
    bool liveMarksPending() const;
    // The editing aids: the syntax tree's selection handler, the click of "搜 索" and a
    // character typed into the keyword field.
    void OnSyntaxTreeSelect();
    void SearchKeyword();
    void ResetKeywordSearch();
    // Checks the pattern and test text here, then asks for the replacement and replaces on a
    // worker thread; the view shows the last replacement confirmed.
    void StartReplaceRun();
    // Whether a replace run has not ended yet.
    bool replaceRunning();
    // Writes the routine for the pattern and the options into the generated-code view.
    void GenerateSnippet();
    // Copies the generated-code view's text to the clipboard.
    void CopyGeneratedCode();
    // Removes the tray icon, puts the window procedure back, tells every worker to stop and
    // ends the message loop with exit code 0.
    void ExitProgram();
    // Tells every worker to stop, serves the UI thread until each has ended (for a bounded
    // time) and joins them; one still inside an engine attempt is left to end on its own.
    // The destructor does this too.
    void stopWorkers();

    // The menus: the right-click menu of the test text and of the keyword field, the result
    // table's menu, the tray icon's events and the caption buttons that open the tray and
    // skin menus.
    void OnTestTextRightUp();
    void OnKeywordRightUp();
    void OnResultRightDown(int x, int y);
    void OnTrayEvent(platform::TrayEventType type);
    void OnCaptionButtonClick(platform::WindowHandle window, int controlId, toolkit::SkinControl& control,
                              toolkit::ControlKind kind);
    // The click of "打开文件": asks for a file and loads it.
    void OpenTestFile();
    // Loads the file `gbkPath` into the test text on a thread of its own and shows the test
    // text; a file that cannot be read keeps the text and says why in a message box.
    void loadTestText(const std::string& gbkPath);
    // Whether a copy of the whole table or a file load is still going; tests serve the
    // window until it has ended.
    bool backgroundWorkRunning() const { return jobs_.running(); }
    bool testTextLoading() const { return loadsPending_ > 0; }
    // Whether a command asked for during a load still waits for it to end.
    bool commandsWaitForLoad() const { return !afterLoad_.empty(); }

private:
    void OnMainWindowCreated(platform::WindowHandle window);
    void ComposeMainWindow();
    // Activation and showing repaint every skinned control.
    void OnMainWindowActivated();
    void OnMainWindowShown();
    void bindEvents();
    // The close question; a request while it is open brings it forward.
    void AskToExit();
    void createAids();
    void bindMenuEvents();
    void runEditMenuItem(int item);
    void runTrayMenuItem(int item);
    void runSkinMenuItem(int item);
    void copyWholeTable();
    void ShowAboutBox();
    void toggleTopmost();
    // On the UI thread, once a file has been read and decoded (or could not be).
    struct LoadedFile;
    void finishLoad(LoadedFile& loaded);
    void endLoad();
    // The commands that read the test text. One asked for while a file is still going into
    // the view waits until the load has ended, so that it reads the whole text; true when it
    // has to wait. A load that fails drops the commands waiting for it.
    enum class TextCommand { Match, Replace, Search };
    bool waitsForLoad(TextCommand command);
    void runCommandsAfterLoad();
    std::string afterLoadNote() const;
    void showReplacedNotice(std::size_t replaced);
    // A file dropped onto the window or the test text view loads as "打开文件" does.
    void acceptDroppedFiles();
    platform::MessageResult MainWindowProc(platform::WindowHandle window, uint32_t message, platform::WParam wParam,
                                           platform::LParam lParam);

    void bindLiveMarks();
    std::shared_ptr<MainWindowMatchView> matchView();
    // Tells the match and replace runs, the live marks and the background jobs to stop.
    void requestWorkersStop();

    ApplicationObjects objects_;
    MainWindowControls controls_;
    std::shared_ptr<MainWindowMatchView> matchView_; // shared by the match runs and the live marks
    std::unique_ptr<regex::MatchRunner> matchRunner_;
    std::unique_ptr<LiveMarks> liveMarks_;
    std::unique_ptr<aids::SyntaxHelp> syntaxHelp_;
    std::unique_ptr<aids::KeywordSearch> keywordSearch_;
    std::unique_ptr<regex::ReplaceRunner> replaceRunner_;
    platform::WindowHandle window_;
    bool exitQuestionOpen_ = false;
    platform::WindowHandle exitQuestion_;

    // What the edit menu of the last right click works on.
    enum class EditMenuTarget { None, TestText, KeywordField };
    EditMenuTarget menuTarget_ = EditMenuTarget::None;
    enum class Stacking { Normal, Topmost };
    Stacking stacking_ = Stacking::Normal;
    std::uint64_t loadGeneration_ = 0; // the last load asked for
    int loadsPending_ = 0;
    bool loadNoticeShown_ = false;
    std::string statusBeforeLoad_;
    std::vector<TextCommand> afterLoad_; // in the order first asked for, each once
    std::string statusBeforeWaiting_;    // what the status line said before it said they wait
    std::string replacedNotice_;         // the notice about "?" last shown for a loaded file
    std::string statusBeforeNotice_;     // what the status line said before it
    // Work posted to the UI thread checks this before it touches the window.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    BackgroundJobs jobs_; // last: its threads end before the members they use
};

} // namespace shell
