"use strict";
// The report page: reads the data that the program wrote into the page and draws the overview,
// the machines table (sorted, filtered and paged, so that ten thousand machines stay quick), the
// software view and the problems view. Every text of an inventory is put in with textContent,
// never as markup.
(function () {
  const T = JSON.parse(document.getElementById("texts").textContent);
  const context = JSON.parse(document.getElementById("context").textContent);
  const summary = JSON.parse(document.getElementById("summary").textContent);
  const machines = document.getElementById("machines").textContent.split("\n")
    .filter((line) => line.length > 0).map((line) => JSON.parse(line));
  const PAGE_SIZE = 100;
  const collator = new Intl.Collator(document.documentElement.lang, { numeric: true, sensitivity: "base" });

  // ---- small helpers -------------------------------------------------------------------------
  function el(tag, attributes, children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (name === "text") node.textContent = value;
      else if (name === "className") node.className = value;
      else if (name.startsWith("on")) node.addEventListener(name.slice(2), value);
      else node.setAttribute(name, value);
    }
    for (const child of children || []) if (child !== null && child !== undefined) node.append(child);
    return node;
  }
  function fill(text, ...values) { return text.replace(/\{(\d)\}/g, (_, i) => String(values[Number(i)])); }
  function number(value) { return value === null || value === undefined ? "" : value.toLocaleString(document.documentElement.lang); }
  function day(iso) { return iso ? iso.slice(0, 10) : ""; }
  function gigabytes(mb) { return mb === null ? "" : (mb / 1024).toFixed(mb < 10240 ? 1 : 0) + (T.ramMB.includes("Mo") ? " Go" : " GB"); }
  function debounce(action, ms) { let timer = 0; return () => { clearTimeout(timer); timer = setTimeout(action, ms); }; }
  function software(machine) { return machine.blocks[21] || []; }

  const AV_CLASS = { current: "good", outdated: "bad", none: "bad", ageUnknown: "warn" };
  const AV_TEXT = { current: T.avCurrent, outdated: T.avOutdated, none: T.avNone, ageUnknown: T.avAgeUnknown };
  function antivirusPill(machine) {
    const av = machine.antivirus;
    let text = AV_TEXT[av.state];
    if (av.definitionsDate) text = av.definitionsDate + " (" + av.definitionsAgeDays + " " + T.days + ")";
    return el("span", { className: "pill " + AV_CLASS[av.state], title: av.product || T.avNone, text });
  }

  // Search text of each machine, built once: every column that the table shows.
  for (const m of machines) {
    m.search = [m.site, m.name, m.file, m.user, m.os, m.servicePack, m.cpu, m.ipAddresses.join(" "),
      m.macAddresses.join(" "), m.antivirus.product, m.comment, m.group].join("\u0001").toLowerCase();
  }

  // ---- page frame ----------------------------------------------------------------------------
  const app = document.getElementById("app");
  const problemMachines = machines.filter((m) => m.problems.length > 0).length;
  const problemCount = problemMachines + summary.damagedFiles.length + summary.logsWithoutInventory.length;
  const views = {};
  const tabButtons = {};
  const nav = el("nav", { className: "tabs" });
  function addTab(id, label, badge, bad) {
    const button = el("button", { "data-tab": id, onclick: () => showTab(id) },
      [label, badge === undefined ? null : el("span", { className: "badge" + (bad ? " bad" : ""), text: number(badge) })]);
    tabButtons[id] = button;
    nav.append(button);
    views[id] = el("section", { className: "view", id: "view-" + id });
  }
  addTab("overview", T.tabOverview);
  addTab("machines", T.tabMachines, machines.length);
  addTab("software", T.tabSoftware, summary.titleCount);
  addTab("problems", T.tabProblems, problemCount, problemCount > 0);
  const sitesText = context.sites.join(", ");
  app.append(el("header", { className: "top" }, [
    el("h1", { text: T.title + (sitesText ? " — " + sitesText : "") }),
    el("div", { className: "meta", text: T.generated + " " + context.reportDate + " · " +
      fill(T.thresholds, context.definitionsMaxAgeDays, context.unchangedMaxDays) }),
    nav]));
  const main = el("main");
  for (const view of Object.values(views)) main.append(view);
  app.append(main);
  const rendered = {};
  function showTab(id) {
    for (const [key, view] of Object.entries(views)) {
      view.classList.toggle("active", key === id);
      tabButtons[key].classList.toggle("active", key === id);
    }
    if (!rendered[id]) { rendered[id] = true; RENDER[id](views[id]); }
  }

  // ---- bar charts (inline SVG) ---------------------------------------------------------------
  const SVG = "http://www.w3.org/2000/svg";
  function svg(tag, attributes, text) {
    const node = document.createElementNS(SVG, tag);
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    if (text !== undefined) node.textContent = text;
    return node;
  }
  const PALETTE = ["#2463c7", "#3f8fd2", "#27a3a0", "#58a55c", "#c9a227", "#e07b39", "#c23b32", "#8a5cc2", "#7a8699"];
  function barChart(rows, colorOf) {
    const shown = rows.filter((r) => r.count > 0);
    if (shown.length === 0) return el("div", { className: "empty", text: T.noData });
    const rowHeight = 26, labelWidth = 300, width = 680, barSpace = width - labelWidth - 60;
    const max = Math.max(...shown.map((r) => r.count));
    const chart = svg("svg", { class: "chart", viewBox: `0 0 ${width} ${shown.length * rowHeight + 4}`, role: "img" });
    shown.forEach((row, i) => {
      const y = i * rowHeight + 2;
      const label = row.label.length > 46 ? row.label.slice(0, 45) + "…" : row.label;
      const text = svg("text", { x: labelWidth - 8, y: y + 15, "text-anchor": "end" }, label);
      text.append(svg("title", {}, row.label));
      chart.append(text);
      const barWidth = Math.max(2, Math.round(barSpace * row.count / max));
      chart.append(svg("rect", { x: labelWidth, y: y + 3, width: barWidth, height: rowHeight - 8, rx: 3,
        fill: colorOf ? colorOf(row, i) : PALETTE[0] }));
      chart.append(svg("text", { class: "n", x: labelWidth + barWidth + 6, y: y + 15 }, number(row.count)));
    });
    return chart;
  }
  function chartCard(title, rows, colorOf) {
    const total = rows.reduce((sum, r) => sum + r.count, 0);
    return el("div", { className: "card", "data-chart": title }, [
      el("h2", {}, [title + " ", el("span", { className: "count", text: "(" + number(total) + ")" })]),
      barChart(rows, colorOf)]);
  }
  function keyed(rows) { return rows.map((r) => ({ label: T[r.key] || r.key, count: r.count, key: r.key })); }

  // ---- overview ------------------------------------------------------------------------------
  function kpi(name, value, label, bad) {
    return el("div", { className: "kpi" + (bad && value > 0 ? " bad" : ""), "data-kpi": name },
      [el("div", { className: "value", text: number(value) }), el("div", { className: "label", text: label })]);
  }
  function renderOverview(view) {
    view.append(el("div", { className: "kpis" }, [
      kpi("machines", summary.machineCount, T.machines),
      kpi("sites", context.sites.length, T.sites),
      kpi("titles", summary.titleCount, T.titles),
      kpi("problems", problemMachines, T.problemsTotal, true),
      kpi("damaged", summary.damagedFileCount, T.damagedFiles, true)]));
    const os = summary.operatingSystems.map((r) => ({ label: r.label || T.unknown, count: r.count }))
      .sort((a, b) => b.count - a.count);
    const avColor = { avNone: "#c23b32", avCurrent: "#2c8a4b", avOutdated: "#e07b39", avAgeUnknown: "#c9a227" };
    view.append(el("div", { className: "cards" }, [
      chartCard(T.chartOs, os, (row, i) => PALETTE[i % PALETTE.length]),
      chartCard(T.chartAntivirus, keyed(summary.antivirus), (row) => avColor[row.key]),
      chartCard(T.chartRam, keyed(summary.ram)),
      chartCard(T.chartDisk, keyed(summary.diskTotal)),
      chartCard(T.chartFree, keyed(summary.diskFree), (row) => row.key === "free10" ? "#c23b32" : PALETTE[2]),
      chartCard(T.chartFailures, keyed(summary.failures), () => "#c23b32")]));
  }

  // ---- machines table ------------------------------------------------------------------------
  const COLUMNS = [
    { id: "site", label: T.site, value: (m) => m.site, hidden: context.sites.length < 2 },
    { id: "name", label: T.name, value: (m) => m.name, cell: (m) => el("td", { className: "name", text: m.name }) },
    { id: "user", label: T.user, value: (m) => m.user },
    { id: "os", label: T.os, value: (m) => (m.os + " " + m.servicePack).trim() },
    { id: "cpu", label: T.cpu, value: (m) => m.cpu },
    { id: "ram", label: T.ramMB, numeric: true, value: (m) => m.ramMB },
    { id: "disk", label: T.disk, numeric: true, value: (m) => m.diskFreeMB, cell: diskCell },
    { id: "ip", label: T.ip, value: (m) => m.ipAddresses.join(" ") },
    { id: "mac", label: T.mac, value: (m) => m.macAddresses.join(" ") },
    { id: "changed", label: T.changed, value: (m) => m.inventoryChanged, cell: changedCell },
    { id: "antivirus", label: T.antivirus, value: (m) => antivirusOrder(m), cell: (m) => el("td", {}, [antivirusPill(m)]) },
    { id: "errors", label: T.errors, numeric: true, value: (m) => m.errorRecords.length,
      cell: (m) => el("td", { className: "num" }, [m.errorRecords.length ? el("span", { className: "pill bad", text: m.errorRecords.length }) : ""]) },
  ].filter((c) => !c.hidden);
  function antivirusOrder(m) {
    const age = m.antivirus.definitionsAgeDays;
    return m.antivirus.state === "none" ? 1e9 : age === null ? 1e8 : age;
  }
  function diskCell(m) {
    if (m.diskTotalMB === null) return el("td", { className: "num" });
    const share = m.diskTotalMB > 0 ? m.diskFreeMB / m.diskTotalMB : 0;
    const bar = el("span", { className: "bar" + (share < 0.1 ? " low" : "") }, [el("span", { style: `width:${Math.round(share * 100)}%` })]);
    return el("td", { className: "num nowrap" }, [bar, gigabytes(m.diskFreeMB) + " / " + gigabytes(m.diskTotalMB)]);
  }
  function changedCell(m) {
    const old = m.problems.includes("inventoryUnchanged");
    return el("td", { className: "nowrap" }, [old ? el("span", { className: "pill warn", text: day(m.inventoryChanged) }) : day(m.inventoryChanged)]);
  }
  function compareValues(a, b) {
    if (a === b) return 0;
    if (a === null || a === undefined || a === "") return 1; // unknown values go last either way
    if (b === null || b === undefined || b === "") return -1;
    return typeof a === "number" && typeof b === "number" ? a - b : collator.compare(String(a), String(b));
  }

  const table = { sort: "name", descending: false, filter: "", page: 0, rows: machines.slice() };
  let machineRefs = null;
  function applyMachineView() {
    const needle = table.filter.trim().toLowerCase();
    const terms = needle.split(/\s+/).filter((t) => t);
    table.rows = terms.length ? machines.filter((m) => terms.every((t) => m.search.includes(t))) : machines.slice();
    const column = COLUMNS.find((c) => c.id === table.sort) || COLUMNS[0];
    const sign = table.descending ? -1 : 1;
    table.rows.sort((a, b) => {
      const va = column.value(a), vb = column.value(b);
      if (va === null || va === undefined || va === "") return vb === null || vb === undefined || vb === "" ? 0 : 1;
      if (vb === null || vb === undefined || vb === "") return -1;
      return sign * compareValues(va, vb) || collator.compare(a.name, b.name);
    });
    const pages = Math.max(1, Math.ceil(table.rows.length / PAGE_SIZE));
    table.page = Math.min(table.page, pages - 1);
    drawMachineRows();
  }
  function drawMachineRows() {
    const { body, status, pageText, previous, next, heads } = machineRefs;
    const start = table.page * PAGE_SIZE;
    const slice = table.rows.slice(start, start + PAGE_SIZE);
    const fragment = document.createDocumentFragment();
    for (const m of slice) {
      const row = el("tr", { className: "row", "data-name": m.name, onclick: () => openDetail(m) });
      for (const column of COLUMNS) {
        const value = column.value(m);
        row.append(column.cell ? column.cell(m) : el("td", { className: column.numeric ? "num" : "", title: column.numeric ? "" : value || "", text: column.numeric ? number(value) : value || "" }));
      }
      fragment.append(row);
    }
    body.replaceChildren(fragment);
    if (slice.length === 0) body.append(el("tr", {}, [el("td", { className: "empty", colspan: COLUMNS.length, text: T.noData })]));
    status.textContent = `${number(table.rows.length)} ${T.of} ${number(machines.length)} ${T.shown}`;
    status.setAttribute("data-shown", table.rows.length);
    status.setAttribute("data-total", machines.length);
    const pages = Math.max(1, Math.ceil(table.rows.length / PAGE_SIZE));
    pageText.textContent = `${T.page} ${table.page + 1} / ${pages}`;
    previous.disabled = table.page === 0;
    next.disabled = table.page >= pages - 1;
    for (const [id, head] of Object.entries(heads)) {
      head.querySelector(".arrow").textContent = id === table.sort ? (table.descending ? "▼" : "▲") : "";
    }
  }
  function renderMachines(view) {
    const filter = el("input", { type: "search", id: "machineFilter", placeholder: T.filter, "aria-label": T.filter });
    const status = el("span", { className: "status", id: "machineCount" });
    const pageText = el("span", { className: "muted", id: "machinePage" });
    const previous = el("button", { className: "small", text: "‹ " + T.previous, onclick: () => { table.page--; drawMachineRows(); } });
    const next = el("button", { className: "small", text: T.next + " ›", onclick: () => { table.page++; drawMachineRows(); } });
    const heads = {};
    const headRow = el("tr");
    for (const column of COLUMNS) {
      const head = el("th", { className: "sortable" + (column.numeric ? " num" : ""), "data-sort": column.id,
        onclick: () => {
          table.descending = table.sort === column.id ? !table.descending : !!column.numeric;
          table.sort = column.id;
          applyMachineView();
        } }, [column.label, el("span", { className: "arrow" })]);
      heads[column.id] = head;
      headRow.append(head);
    }
    const body = el("tbody", { id: "machineRows" });
    machineRefs = { filter, body, status, pageText, previous, next, heads };
    const refresh = debounce(() => { table.filter = filter.value; table.page = 0; applyMachineView(); }, 120);
    filter.addEventListener("input", refresh);
    view.append(el("div", { className: "toolbar" }, [filter, status, el("span", { className: "muted", text: T.sortHint }),
      el("div", { className: "pager" }, [previous, pageText, next])]));
    view.append(el("div", { className: "tablewrap" }, [el("table", { id: "machineTable" }, [el("thead", {}, [headRow]), body])]));
    applyMachineView();
  }

  // ---- one machine's whole inventory ---------------------------------------------------------
  const overlay = el("div", { className: "overlay", onclick: (event) => { if (event.target === overlay) closeDetail(); } });
  document.body.append(overlay);
  document.addEventListener("keydown", (event) => { if (event.key === "Escape") closeDetail(); });
  function closeDetail() { overlay.classList.remove("open"); overlay.replaceChildren(); }
  function definitionList(pairs) {
    const list = el("dl");
    for (const [label, value] of pairs) list.append(el("dt", { text: label }), el("dd", { text: value }));
    return list;
  }
  function openDetail(m) {
    const header = m.blocks[0];
    const headerPairs = header.map((line, i) => [T["item.h" + (i + 1)] || T.headerLine + " " + (i + 1), line]);
    const panel = el("aside", { className: "detail", id: "machineDetail" }, [
      el("button", { className: "small close", text: "✕ " + T.close, onclick: closeDetail }),
      el("h2", { text: m.name }),
      el("div", { className: "muted", text: [m.site, m.file, T.changed + " " + day(m.inventoryChanged)].join(" · ") }),
      el("h3", { text: T.antivirus }),
      definitionList([[T.antivirus, m.antivirus.product || T.avNone], [T.definitionsDate, m.antivirus.definitionsDate || T.unknown]]),
    ]);
    if (m.comment || m.group) panel.append(el("h3", { text: T.comment }), definitionList([[T.comment, m.comment], [T.group, m.group]]));
    if (m.errorRecords.length) {
      panel.append(el("h3", { text: T.errorRecords }),
        definitionList(m.errorRecords.map((r) => [r.key, r.text])));
    }
    panel.append(el("h3", { text: T.header }), definitionList(headerPairs));
    for (let block = 2; block <= m.blocks.length; block++) {
      const lines = m.blocks[block - 1];
      panel.append(el("h3", { text: (T["item.b" + block] || T.block + " " + block) + " (" + lines.length + ")" }));
      panel.append(lines.length ? el("ul", {}, lines.map((line) => el("li", { text: line }))) : el("div", { className: "muted", text: T.empty }));
    }
    overlay.replaceChildren(panel);
    overlay.classList.add("open");
  }

  // ---- software view -------------------------------------------------------------------------
  function renderSoftware(view) {
    const index = new Map();
    for (const m of machines) {
      for (const title of new Set(software(m))) {
        if (!title) continue;
        if (!index.has(title)) index.set(title, []);
        index.get(title).push(m);
      }
    }
    const titles = [...index.entries()].map(([title, list]) => ({ title, list, search: title.toLowerCase() }))
      .sort((a, b) => b.list.length - a.list.length || collator.compare(a.title, b.title));
    const filter = el("input", { type: "search", id: "softwareFilter", placeholder: T.filterSoftware, "aria-label": T.filterSoftware });
    const status = el("span", { className: "status", id: "softwareCount" });
    const body = el("tbody", { id: "softwareRows" });
    function draw() {
      const needle = filter.value.trim().toLowerCase();
      const shown = needle ? titles.filter((t) => t.search.includes(needle)) : titles;
      const fragment = document.createDocumentFragment();
      for (const entry of shown.slice(0, 500)) fragment.append(softwareRow(entry, needle !== "" && shown.length <= 20));
      body.replaceChildren(fragment);
      status.textContent = `${number(shown.length)} ${T.of} ${number(titles.length)} ${T.shown}`;
      status.setAttribute("data-shown", shown.length);
    }
    filter.addEventListener("input", debounce(draw, 120));
    view.append(el("div", { className: "toolbar" }, [filter, status]));
    view.append(el("div", { className: "tablewrap" }, [el("table", {}, [
      el("thead", {}, [el("tr", {}, [el("th", { text: T.software }), el("th", { className: "num", text: T.machineCount }), el("th", { text: T.installedOn })])]),
      body])]));
    draw();
  }
  function softwareRow(entry, expanded) {
    const names = el("div", { className: "machines-list" });
    const showNames = () => {
      names.replaceChildren(...entry.list.map((m) => el("a", { text: m.name, title: m.site, onclick: () => openDetail(m) })));
    };
    const row = el("tr", { className: "row", "data-title": entry.title }, [
      el("td", { text: entry.title }), el("td", { className: "num", text: number(entry.list.length) }), el("td", {}, [names])]);
    if (expanded || entry.list.length <= 8) showNames();
    else row.addEventListener("click", showNames, { once: true });
    if (!expanded && entry.list.length > 8) names.textContent = entry.list.slice(0, 8).map((m) => m.name).join(", ") + ", …";
    return row;
  }

  // ---- problems view -------------------------------------------------------------------------
  function problemCard(id, title, headings, rows) {
    const card = el("div", { className: "card", "data-problem": id }, [
      el("h2", {}, [title + " ", el("span", { className: "count", text: "(" + number(rows.length) + ")" })])]);
    if (rows.length === 0) { card.append(el("div", { className: "muted", text: T.noProblems })); return card; }
    const body = el("tbody");
    for (const cells of rows.slice(0, 2000)) {
      const row = el("tr", {}, cells.map((cell) => cell instanceof Node ? el("td", {}, [cell]) : el("td", { text: cell })));
      body.append(row);
    }
    card.append(el("div", { className: "tablewrap" }, [el("table", {}, [
      el("thead", {}, [el("tr", {}, headings.map((h) => el("th", { text: h })))]), body])]));
    return card;
  }
  function machineLink(m) { return el("a", { className: "name", href: "#", text: m.name, onclick: (e) => { e.preventDefault(); openDetail(m); } }); }
  function renderProblems(view) {
    const site = context.sites.length > 1;
    const withSite = (m, cells) => site ? [m.site, ...cells] : cells;
    const siteHead = (headings) => site ? [T.site, ...headings] : headings;
    const having = (name) => machines.filter((m) => m.problems.includes(name));
    const errorList = (records) => el("ul", {}, records.map((r) => el("li", { text: r.key + " : " + r.text })));
    view.append(el("div", { className: "problems" }, [
      problemCard("noAntivirus", T.problemNoAntivirus, siteHead([T.name, T.user, T.os]),
        having("noAntivirus").map((m) => withSite(m, [machineLink(m), m.user, (m.os + " " + m.servicePack).trim()]))),
      problemCard("outdatedDefinitions", fill(T.problemOutdated, context.definitionsMaxAgeDays), siteHead([T.name, T.antivirus, T.definitionsDate, T.definitionsAgeDays]),
        having("outdatedDefinitions").map((m) => withSite(m, [machineLink(m), m.antivirus.product, m.antivirus.definitionsDate, number(m.antivirus.definitionsAgeDays)]))),
      problemCard("inventoryUnchanged", fill(T.problemUnchanged, context.unchangedMaxDays), siteHead([T.name, T.changed, T.age]),
        having("inventoryUnchanged").map((m) => withSite(m, [machineLink(m), day(m.inventoryChanged), number(m.inventoryAgeDays) + " " + T.days]))),
      problemCard("errorRecords", T.problemErrors, siteHead([T.name, T.errorRecords]),
        having("errorRecords").map((m) => withSite(m, [machineLink(m), errorList(m.errorRecords)]))),
      problemCard("logsWithoutInventory", T.problemNoInventory, siteHead([T.name, T.errorRecords]),
        summary.logsWithoutInventory.map((l) => site ? [l.site, l.name, errorList(l.errorRecords)] : [l.name, errorList(l.errorRecords)])),
      problemCard("damagedFiles", T.damagedFiles, siteHead([T.file, T.reason]),
        summary.damagedFiles.map((d) => site ? [d.site, d.file, d.reason] : [d.file, d.reason])),
    ]));
  }

  const RENDER = { overview: renderOverview, machines: renderMachines, software: renderSoftware, problems: renderProblems };

  // The address may choose a tab, a filter and a machine: "#tab=machines&q=compta&open=PC01".
  // A filter given so goes through the page's own filter box.
  function followAddress() {
    const params = new URLSearchParams(location.hash.slice(1));
    const tab = RENDER[params.get("tab")] ? params.get("tab") : "overview";
    showTab(tab);
    const query = params.get("q");
    if (query !== null) {
      const box = views[tab].querySelector("input[type=search]");
      if (box) { box.value = query; box.dispatchEvent(new Event("input")); }
    }
    const sort = params.get("sort");
    if (sort && tab === "machines") {
      const head = views.machines.querySelector(`th[data-sort="${CSS.escape(sort)}"]`);
      const start = performance.now();
      if (head) head.click();
      document.body.setAttribute("data-sort-ms", Math.round(performance.now() - start));
    }
    const open = params.get("open");
    if (open !== null) {
      const machine = machines.find((m) => m.name === open);
      if (machine) openDetail(machine);
    }
  }
  window.addEventListener("hashchange", followAddress);
  followAddress();
  // Time from the start of loading to the first drawing, for the page's own speed checks.
  document.body.setAttribute("data-ready-ms", Math.round(performance.now()));
})();
