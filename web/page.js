// The page that hosts the web edition. It plays the host's part: once the game calls
// plimsa.start it sends "Init" with the player's user id and "Fullscreen" with the page's
// full-screen state to the object "PlimsaPlugin"; plimsa.exit ends the game's view. It shows a
// loading bar while the data file downloads.
//
// Page parameters (all optional):
//   userId=ID            the user id sent with "Init" (default: one kept in this browser)
//   autoInit=0           do not send "Init" on plimsa.start; nineLives.sendInit(id) sends it later
//   inputScript=FILE     scripted input: FILE (beside the page) is fetched and given to the game;
//                        a path starting "/assets/" names a file packed with the game's assets
//   frameTime=S          fixed frame time (for scripted input: the frames of a recorded run)
//   scene=NAME           start in scene NAME instead of the boot scene
//   frames=N, seed=N     as the game's options of those names
//   backendServer=URL, newsServer=URL   the game's service addresses ("off": none)
"use strict";

(function () {
  var params = new URLSearchParams(location.search);
  var statusText = document.getElementById("status");
  var barFill = document.getElementById("bar-fill");
  var loading = document.getElementById("loading");
  var ended = document.getElementById("ended");
  var canvas = document.getElementById("canvas");
  var stage = document.getElementById("stage");

  // What the page has seen, for whoever drives it (a test, a developer's console).
  var page = {
    log: [],            // every line the game printed
    calls: [],          // the page functions the game called, in order
    started: false,     // plimsa.start was called
    initSent: false,
    ended: null,        // the game's exit status once it has ended
    frames: function () { return Module.gameFrames || 0; },
    busyMs: function () { return Module.gameBusyMs || 0; },  // time spent in the game's frames
    persisted: 0,       // write-backs of the browser's storage that completed
  };
  window.nineLives = page;

  function userId() {
    if (params.get("userId")) return params.get("userId");
    var id = null;
    try { id = localStorage.getItem("nineLivesUserId"); } catch (e) { }
    if (!id) {
      id = "player-" + Math.random().toString(36).slice(2, 10);
      try { localStorage.setItem("nineLivesUserId", id); } catch (e) { }
    }
    return id;
  }

  page.sendMessage = function (object, message, text) {
    Module.ccall("engHostPageMessage", null, ["string", "string", "string"], [object, message, String(text)]);
  };
  function isFullscreen() { return !!document.fullscreenElement; }
  page.sendInit = function (id) {
    page.initSent = true;
    page.sendMessage("PlimsaPlugin", "Init", id || userId());
    page.sendMessage("PlimsaPlugin", "Fullscreen", isFullscreen() ? "true" : "false");
  };

  // The functions the game calls by name.
  window.plimsa = {
    start: function () {
      page.calls.push("plimsa.start");
      page.started = true;
      if (params.get("autoInit") !== "0") page.sendInit();
    },
    exit: function () {
      page.calls.push("plimsa.exit");
      ended.hidden = false;
    },
  };

  document.getElementById("fullscreen").addEventListener("click", function () {
    if (isFullscreen()) document.exitFullscreen();
    else stage.requestFullscreen();
    canvas.focus();
  });
  document.addEventListener("fullscreenchange", function () {
    if (page.started && page.initSent) page.sendMessage("PlimsaPlugin", "Fullscreen", isFullscreen() ? "true" : "false");
  });

  var args = ["--platform", "web"];
  var inputScript = params.get("inputScript");
  var packedScript = inputScript && inputScript.indexOf("/assets/") === 0;
  if (packedScript) args.push("--input-script", inputScript);
  else if (inputScript) args.push("--input-script", "/page/input-script");
  [["frameTime", "--frame-time"], ["scene", "--scene"], ["frames", "--frames"], ["seed", "--seed"],
   ["backendServer", "--backend-server"], ["newsServer", "--news-server"]].forEach(function (p) {
    if (params.get(p[0]) !== null) args.push(p[1], params.get(p[0]));
  });

  function line(text) {
    page.log.push(text);
    console.log(text);
  }

  var Module = {
    canvas: canvas,
    noInitialRun: true,
    print: line,
    printErr: line,
    preRun: [function () {
      if (!inputScript || packedScript) return;
      Module.addRunDependency("input-script");
      fetch(inputScript).then(function (r) {
        if (!r.ok) throw new Error("status " + r.status);
        return r.text();
      }).then(function (text) {
        FS.mkdirTree("/page");
        FS.writeFile("/page/input-script", text);
      }).catch(function (e) {
        line("page: the input script " + inputScript + " could not be fetched: " + e.message);
      }).finally(function () {
        Module.removeRunDependency("input-script");
      });
    }],
    // "Downloading data... (done/total)" while the data file comes in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        barFill.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
        statusText.textContent = "Loading… " + Math.round(Number(m[2]) / 1048576) + " MB";
      } else if (text) {
        statusText.textContent = text;
      }
    },
    onRuntimeInitialized: function () {
      loading.hidden = true;
      canvas.focus();
      Module.callMain(args);
    },
    onStoragePersisted: function () { page.persisted++; },
    onGameEnded: function (status) {
      page.ended = status;
      line("page: the game ended with status " + status);
    },
  };
  window.Module = Module;
  window.addEventListener("error", function (e) { line("page: " + e.message); });
})();
