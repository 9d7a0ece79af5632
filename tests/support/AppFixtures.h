#pragma once

#include <QString>

class OWAppDelegate;

// Helpers for the suites that run the whole application.

// The store file in the application's data folder.
QString storePath(const OWAppDelegate &delegate);

// Answers the welcome window as a new user would, once it shows: Continue, the first
// building's name (the suggested one when `name` is null), Save and Finish.
void answerWelcomeWindow(OWAppDelegate &delegate, const QString &name = {});

// Runs the launch until the main window shows and has loaded its store; false when it did
// not within the time.
bool launchUntilLoaded(OWAppDelegate &delegate, int timeoutMs = 3000);
