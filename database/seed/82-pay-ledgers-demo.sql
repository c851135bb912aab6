-- Demo payroll, continued: the insurance rates of 2026 and a coarse simplified withholding table
-- of the March 2026 income-tax period, so that the demo's pay run of the closed month can work
-- (the pay ledgers and the item query then list a run). An installation loads the official
-- tables as docs/operations.md describes.
INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE, U_EMP_NO, U_DATE, U_IP)
VALUES ('2026-01-01', NULL, 0.9, '10000001', '2025-12-20 09:00:00', '127.0.0.1');

INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1, TAX_FAM_2, TAX_FAM_3, TAX_FAM_4, U_EMP_NO, U_DATE,
    U_IP) VALUES
    ('2026-03-01', 0, 1060000, 0, 0, 0, 0, '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 1060000, 2000000, 19520, 14750, 6600, 3220, '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 2000000, 3000000, 84850, 67350, 31500, 24680, '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 3000000, 4000000, 193490, 159960, 101400, 89240, '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 4000000, 6000000, 418090, 380440, 290240, 262360, '10000001', '2026-02-20 09:00:00', '127.0.0.1'),
    ('2026-03-01', 6000000, 10000000, 1106080, 1034530, 868160, 827360, '10000001', '2026-02-20 09:00:00', '127.0.0.1');
