// The numbers of a whole run as its plot-data file holds them, per analysis
// in run order (load cases, then combinations; envelopes left out): the
// equivalent load and the cap displacement at the origin, and per pile row
// its head displacements and reactions in global axes and its along-pile
// quantities, node by node. `run_plot_data` makes the run in a fresh folder.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/fixed_run.h"
#include "support/temp_dir.h"

namespace zolan::test {

struct PlotPile {
    std::vector<double> global;              // UX UY UZ RX RY RZ FX FY FZ MX MY MZ (plane: UX UY RZ FX FY MZ)
    std::vector<int> present;                // per quantity 1 .. 25: 1 when the node rows carry it
    std::vector<std::vector<double>> nodes;  // per node from the head: the depth, then the quantities present

    // Quantity q (1 .. 25, the numbering of the along-pile table) at node
    // k (0 at the head), or 0 when the rows do not carry it.
    double at(std::size_t k, int q) const {
        if (q < 1 || q > static_cast<int>(present.size()) || present[q - 1] != 1) return 0.0;
        std::size_t col = 1;
        for (int i = 1; i < q; ++i) col += present[i - 1] == 1 ? 1 : 0;
        return col < nodes[k].size() ? nodes[k][col] : 0.0;
    }
    // The integral of quantity q along the pile by the trapezoidal rule on
    // the node depths (the consistent sum of a reaction or a load per length).
    double integral(int q) const {
        double s = 0.0;
        for (std::size_t k = 1; k < nodes.size(); ++k)
            s += 0.5 * (at(k - 1, q) + at(k, q)) * (nodes[k][0] - nodes[k - 1][0]);
        return s;
    }
};

struct PlotAnalysis {
    std::string title;            // "LOAD CASE :     1", "LOAD COMB. :     1"
    std::vector<double> load, U;  // at the origin
    std::vector<PlotPile> piles;
};

inline std::vector<double> numbers_in(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

inline std::vector<PlotAnalysis> read_plot_data(const std::string& text) {
    std::vector<PlotAnalysis> out;
    const std::vector<std::string> lines = lines_of(text);
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const auto has = [&l](const char* s) { return l.find(s) != std::string::npos; };
        if (has("ENV :")) {
            inside = false;
        } else if (l.rfind("LOAD CASE :", 0) == 0 || l.rfind("LOAD COMB. :", 0) == 0) {
            inside = true;
            out.push_back({l, {}, {}, {}});
        } else if (!inside || i + 1 >= lines.size()) {
            continue;
        } else if (has("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *")) {
            out.back().load = numbers_in(lines[i + 1]);
        } else if (has("* DISPLACEMENT OF PILE CAP AT ORIGIN *")) {
            out.back().U = numbers_in(lines[i + 1]);
        } else if (has("* PILE GROUP *")) {
            out.back().piles.emplace_back();
        } else if (has("* PILE TOP DISP. AND REACT. GLOBAL") && !out.back().piles.empty()) {
            out.back().piles.back().global = numbers_in(lines[i + 1]);
        } else if (has("* EFFECTS FOR LATERALLY LOADED PILE *") && !out.back().piles.empty()) {
            PlotPile& p = out.back().piles.back();
            const std::vector<double> flags = numbers_in(lines[i + 1]);
            for (std::size_t k = 1; k < flags.size(); ++k) p.present.push_back(static_cast<int>(flags[k]));
            std::size_t j = i + 2;
            for (; j < lines.size(); ++j) {
                std::vector<double> row = numbers_in(lines[j]);
                if (row.empty() || lines[j].find('*') != std::string::npos) break;
                p.nodes.push_back(std::move(row));
            }
            i = j - 1;
        }
    }
    return out;
}

// A whole run: its status, the status-file lines of the analyses that did
// not complete (empty when all did), its analyses, its plot file and its log.
struct PlotRun {
    int status = -1;
    std::string unfinished;
    std::vector<PlotAnalysis> analyses;
    std::string curves;   // the plot file: generated axial and torque curves, printed p-y curves
    std::string runtime;  // the run log: the load steps and the iterations of each
};

// A whole run of the input text `input` in a fresh folder with the modules'
// own bodies, at the fixed clock time.
inline PlotRun run_plot_data(const std::string& input) {
    TempDir dir;
    write_file("source.in", input);
    PlotRun r;
    r.status = run_at_fixed_time("source.in", "run.in");
    r.unfinished = unfinished_lines(read_file("status.txt"));
    r.analyses = read_plot_data(read_file("plotdata.txt"));
    r.curves = read_file("plot.txt");
    r.runtime = read_file("runtime.txt");
    return r;
}

}  // namespace zolan::test
