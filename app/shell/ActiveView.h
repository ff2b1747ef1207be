#pragma once

// The active main view and catalog document, found from anywhere through the
// main window's active child window.

class CMelvoraDoc;
class CMelvoraView;

// The main view of the active child window; none while no catalog is open.
CMelvoraView* GetActiveCDView();
// The document of the active child window; none while no child is active.
CMelvoraDoc* GetActiveCatalogDoc();
