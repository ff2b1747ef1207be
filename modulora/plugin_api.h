/*
 * The interface between Melvora 2001 and its plug-in libraries.
 *
 * A plug-in library is a shared object (*.so) in the program's plug-in
 * folder. It exports one C function, MODULORA_ENTRY_POINT_NAME, that describes
 * the library's modules. The host calls it with the interface version it was
 * built for; the library answers with a description whose first member is the
 * version the library was built for. The host loads the library only when the
 * two are equal, so a library of another version is refused, not misread.
 *
 * A module is one visualizer: the host starts it when the user switches it on,
 * hands it the wave data of the sound that is playing or being captured, and
 * stops it when it is switched off or the program ends. Every call of the host
 * comes on its GUI thread, so a module may create and draw windows in them.
 *
 * Wave data: unsigned 8-bit samples (128 is silence), two channels
 * interleaved, left first, oldest frame first; the length is in bytes.
 *
 * Every call answers MODULORA_OK or MODULORA_FAILED. A module whose call fails
 * is switched off with a message naming its library; the host calls it no
 * more until the plug-ins are read again.
 */
#ifndef MODULORA_PLUGIN_API_H
#define MODULORA_PLUGIN_API_H

#ifdef __cplusplus
extern "C"
{
#endif

/* Raised whenever a structure below changes its layout or meaning. */
#define MODULORA_API_VERSION 1u

/* The one function a plug-in library exports (see ModuloraEntryPoint). */
#define MODULORA_ENTRY_POINT_NAME "modulora_plugin_library"

#ifdef __cplusplus
#define MODULORA_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define MODULORA_EXPORT __attribute__((visibility("default")))
#endif

#define MODULORA_OK 0
#define MODULORA_FAILED 1

/* The most modules the host lists; it skips the rest of a folder with a message. */
#define MODULORA_MAX_MODULES 100

    /* A toolbar image: width x height pixels of 4 bytes each (red, green, blue,
     * alpha), rows from top to bottom. Both sides 1 to 256 pixels. */
    typedef struct ModuloraBitmap
    {
        int width;
        int height;
        const unsigned char* rgba;
    } ModuloraBitmap;

    typedef struct ModuloraModule
    {
        /* The module's name, shown in the menu and the options. Required. */
        const char* name;
        /* Information texts, UTF-8; NULL for none. */
        const char* version;
        const char* copyright;
        const char* url;
        const char* comment;
        /* The module's toolbar image; NULL for none. */
        const ModuloraBitmap* bitmap;
        /* Not 0 when the module covers the whole screen while it runs. */
        int full_screen;

        /* Switched on. parent_window is the program's main window (a wxWindow*),
         * or NULL; the module's own windows may use it as their parent. Required. */
        int (*start)(void* parent_window);
        /* Switched off: the module closes its windows before it returns, because
         * the host may unload the library right after. Required. */
        int (*stop)(void);
        /* The newest wave data while the module runs. Required. */
        int (*wave_data)(const unsigned char* data, int length);
        /* Shows the module's own settings dialog, modal; NULL when it has none. */
        int (*configure)(void* parent_window);
    } ModuloraModule;

    typedef struct ModuloraLibrary
    {
        /* MODULORA_API_VERSION as the library saw it when it was built. Stays the
         * first member in every version. */
        unsigned api_version;
        int module_count;
        const ModuloraModule* modules;
    } ModuloraLibrary;

    /* The entry point. The description must stay valid while the library is
     * loaded; NULL means the library cannot serve this host. */
    typedef const ModuloraLibrary* (*ModuloraEntryPoint)(unsigned host_api_version);

#ifdef __cplusplus
}
#endif

#endif /* MODULORA_PLUGIN_API_H */
