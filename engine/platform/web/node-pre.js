// quillfen_node.js: what the browser's platform code reads of `navigator` where node has none
// (the system language, the number of cores).
if (typeof navigator === "undefined") {
  globalThis.navigator = {language: "en-US", languages: ["en-US"], hardwareConcurrency: 1,
                          userAgent: "node"};
}
