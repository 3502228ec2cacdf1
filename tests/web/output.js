// What a page printed (the game's stdout and stderr go to its console), and a wait for a line.
export function watchOutput(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return {
    lines,
    // The first line that matches; fails at once when the page failed, else after `timeout` ms.
    async waitFor(pattern, timeout) {
      const started = Date.now();
      for (;;) {
        const line = lines.find((l) => pattern.test(l));
        if (line) return line;
        const failure = lines.find((l) => /^page error|Aborted\(|RuntimeError/.test(l));
        if (failure) throw new Error(`the page failed: ${failure}\n${lines.slice(-20).join('\n')}`);
        if (Date.now() - started > timeout)
          throw new Error(`no output matching ${pattern} within ${timeout} ms; the last lines:\n${lines.slice(-20).join('\n')}`);
        await new Promise((r) => setTimeout(r, 100));
      }
    },
  };
}
