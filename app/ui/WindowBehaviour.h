#pragma once
// What every window of the program relies on: a quit from outside waits for
// the modal dialogs, Return presses OK, and spin buttons keep the size GTK
// needs to lay them out. Set up once GTK is up, before the first dialog can
// show; tests that walk the program's windows set it up the same way.
void SetUpWindowBehaviour();
