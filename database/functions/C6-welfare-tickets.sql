-- The coupons paid with welfare points and the gondola tickets as their screens write them, beside
-- the points themselves (insa_points_guard): what a user's role writes of them is what the coupon
-- screen (QII152 and its use dialogs, through PR_QII152MS_01) and the gondola screen (QII370,
-- through PR_QII330MS_01) write.

-- Whether a coupon (QI152MS) has been cancelled (before the transaction, or by now): a
-- cancellation's lines are its only negative uses. (PL/pgSQL, since the functions are made before
-- the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_coupon_cancelled(coupon text, before_now boolean) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM QI152MS C WHERE C.COUPON_NO = coupon AND (C.USE_QTY < 0 OR C.USE_AMT < 0)
                    AND NOT (before_now AND insa_written_here(C.xmin)));
END
$$;

-- Whether a coupon line's unit price is the one its screen sets (PL/pgSQL, for the same reason):
-- a use dialog's line (menu '00000000'; food and beverage "S" at the '30' outlets, the leisure
-- facilities "F") at the price entered; an issued line ("H" or "F") a night of a staged stay (menu
-- 'D1001', one night, a day of the hotel's calendar in its season) at the hotel's largest room
-- price of the season and room type (TfrmQIH152), or a menu of the coupon base offered (QI151MS,
-- used today, room type '1', no night) at the base's price at the '10' and '20' outlets, elsewhere
-- the sales system's largest price less the discount, which is the one typed (above 0) or the
-- outlet's largest staff rate (TfrmQII152.rgrGridValueChanged).
CREATE OR REPLACE FUNCTION insa_coupon_line_priced(p_letter text, p_issue_date text, p_use_date text, p_outlet text,
                                                   p_menu text, p_season text, p_room text, p_nights numeric,
                                                   p_rate numeric, p_unit numeric) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF p_menu = '00000000' THEN
    RETURN p_unit >= 0 AND ((p_letter = 'S' AND p_outlet LIKE '30%') OR p_letter = 'F');
  END IF;
  IF p_letter NOT IN ('H', 'F') THEN
    RETURN false;
  END IF;
  IF p_menu = 'D1001' AND p_nights = 1 THEN
    RETURN p_unit = (SELECT MAX(M.UNIT_AMT) FROM JB010MS M
                    WHERE M.UPJANG_CODE = p_outlet AND M.MENU_ITEM1 = p_season AND M.MENU_ITEM2 = '109'
                      AND M.MENU_ITEM3 = p_room AND M.MENU_ITEM4 = '1' AND M.MENU_ITEM5 = '1'
                      AND EXISTS (SELECT 1 FROM CX011MS C WHERE C.UPJANG_CODE = p_outlet AND C.USE_DATE = p_use_date
                                     AND C.SEASON_CODE = p_season));
  END IF;
  RETURN p_use_date = p_issue_date AND p_room = '1' AND p_nights = 0
     AND EXISTS (SELECT 1 FROM QI151MS B
                  WHERE B.UPJANG_CODE = p_outlet AND B.MENU_CODE = p_menu AND B.MENU_ITEM1 = p_season AND B.USE_YN = 'Y'
                    AND CASE WHEN left(p_outlet, 2) IN ('10', '20') THEN p_unit = B.DANGA_AMT
                        ELSE (p_rate > 0 OR p_rate = (SELECT MAX(R.DC_RATE) FROM JC020MS R
                                                   WHERE R.UPJANG_CODE = p_outlet AND R.GUEST_TYPE = '100'))
                             AND p_unit = (SELECT trunc(MAX(M.UNIT_AMT) * (100 - p_rate) / 100) FROM JB010MS M
                                          WHERE M.UPJANG_CODE = p_outlet AND M.MENU_CODE = p_menu
                                            AND M.MENU_ITEM1 = p_season AND M.MENU_ITEM2 = '1' AND M.MENU_ITEM3 = '1'
                                            AND M.MENU_ITEM4 = '1' AND M.MENU_ITEM5 = '1') END);
END
$$;

-- The points an employee has left when a transaction that added or changed his coupon uses ends
-- are not below 0 (PR_QII152MS_01's balance check).
CREATE OR REPLACE FUNCTION insa_coupon_balance() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM insa_judge_alone('points', NEW.EMP_NO);
  IF insa_points_left(NEW.EMP_NO) < 0 THEN
    RAISE EXCEPTION 'ORA-20952: 포인트 잔여금액이 적용금액보다 적습니다.(QI152MS %)', NEW.EMP_NO;
  END IF;
  RETURN NULL;
END
$$;

-- The coupon lines (QI152MS): a negative use is only the cancellation's (the screen's 발급취소): the
-- negation of a line of a coupon not cancelled before, written before the transaction, under the
-- line's number plus the coupon's greatest number before the cancellation, every other column the
-- line's; the cancelled coupon sums to none when the transaction ends (insa_coupon_cancel_whole).
-- A line is changed or removed only as the use dialogs do: a line issued today, of a coupon not
-- cancelled, its employee, days, outlet and menu kept, never to a negative use.
-- A use is added only as the coupon screen issues it: today, for a serving employee, under the
-- number of its letter drawn in the transaction (nextCouponNumber: the year, the letter, a blank
-- and four digits), and every use, added or changed, at its line's unit price
-- (insa_coupon_line_priced) times a quantity above 0; the points left when the transaction ends
-- are checked by insa_coupon_balance.
CREATE OR REPLACE FUNCTION insa_coupon_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  shift numeric;
  today text := replace(insa_today(), '-', '');
  drawn text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP <> 'INSERT' THEN
    IF OLD.ISSUE_DATE IS DISTINCT FROM replace(insa_today(), '-', '') THEN
      RAISE EXCEPTION 'ORA-20985: 발급된 쿠폰은 % 화면의 발급취소로만 취소됩니다(QI152MS %, %)',
        insa_program_names(ARRAY['QII152']), OLD.COUPON_NO, OLD.SEQ_NO;
    END IF;
    IF insa_coupon_cancelled(OLD.COUPON_NO, false) THEN
      RAISE EXCEPTION 'ORA-20985: 이미 취소된 발급번호입니다.(QI152MS %)', OLD.COUPON_NO;
    END IF;
    IF TG_OP = 'DELETE' THEN
      RETURN OLD;
    END IF;
    IF (NEW.COUPON_NO, NEW.SEQ_NO, NEW.EMP_NO, NEW.ISSUE_DATE, NEW.USE_DATE, NEW.UPJANG_CODE, NEW.MENU_CODE)
       IS DISTINCT FROM (OLD.COUPON_NO, OLD.SEQ_NO, OLD.EMP_NO, OLD.ISSUE_DATE, OLD.USE_DATE, OLD.UPJANG_CODE,
                         OLD.MENU_CODE) THEN
      RAISE EXCEPTION 'ORA-20985: 쿠폰 사용의 사원, 일자, 업장과 메뉴는 바꿀 수 없습니다(QI152MS %, %)',
        OLD.COUPON_NO, OLD.SEQ_NO;
    END IF;
  END IF;
  IF COALESCE(NEW.USE_QTY, 0) >= 0 AND COALESCE(NEW.USE_AMT, 0) >= 0 THEN
    IF TG_OP = 'INSERT' THEN
      SELECT left(today, 4) || N.SEQ_PREFIX || ' ' || lpad(N.LAST_NO::text, 4, '0') INTO drawn FROM ZX950MS N
       WHERE N.SEQ_KIND = 'QI152' AND N.SEQ_PREFIX IN ('H', 'F', 'S') AND N.SEQ_PREFIX = substr(NEW.COUPON_NO, 5, 1)
         AND N.LAST_NO BETWEEN 1 AND 9999 AND insa_written_here(N.xmin);
      IF NEW.ISSUE_DATE IS DISTINCT FROM today OR NEW.COUPON_NO IS DISTINCT FROM drawn THEN
        RAISE EXCEPTION 'ORA-20985: 쿠폰은 % 화면이 오늘 발급한 발급번호로만 저장됩니다(QI152MS %, %)',
          insa_program_names(ARRAY['QII152']), NEW.COUPON_NO, NEW.SEQ_NO;
      END IF;
      IF NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = NEW.EMP_NO AND E.EMP_RET_DATE IS NULL) THEN
        RAISE EXCEPTION 'ORA-20985: 재직 중인 사원에게만 쿠폰을 발급합니다(QI152MS %, %)', NEW.COUPON_NO, NEW.EMP_NO;
      END IF;
    END IF;
    IF COALESCE(NEW.USE_QTY, 0) <= 0 OR NEW.USE_AMT IS DISTINCT FROM NEW.DANGA_AMT * NEW.USE_QTY
       OR insa_coupon_line_priced(substr(NEW.COUPON_NO, 5, 1), NEW.ISSUE_DATE, NEW.USE_DATE, NEW.UPJANG_CODE,
                                  NEW.MENU_CODE, NEW.MENU_ITEM1, NEW.MENU_ITEM3, NEW.NIGHTS, NEW.DC_RATE,
                                  NEW.DANGA_AMT) IS NOT TRUE THEN
      RAISE EXCEPTION 'ORA-20985: 쿠폰의 단가와 포인트금액은 % 화면의 단가대로 저장됩니다(QI152MS %, %)',
        insa_program_names(ARRAY['QII152']), NEW.COUPON_NO, NEW.SEQ_NO;
    END IF;
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' AND NOT insa_coupon_cancelled(NEW.COUPON_NO, true) THEN
    SELECT MAX(C.SEQ_NO) INTO shift FROM QI152MS C WHERE C.COUPON_NO = NEW.COUPON_NO AND NOT insa_written_here(C.xmin);
    IF EXISTS (SELECT 1 FROM QI152MS L
                WHERE L.COUPON_NO = NEW.COUPON_NO AND L.SEQ_NO = NEW.SEQ_NO - shift AND NOT insa_written_here(L.xmin)
                  AND (L.EMP_NO, L.ISSUE_DATE, L.USE_DATE, L.UPJANG_CODE, L.MENU_CODE, L.MENU_ITEM1, L.MENU_ITEM3,
                       L.NIGHTS, L.DANGA_AMT, L.DC_RATE, L.USE_QTY, L.USE_AMT)
                      IS NOT DISTINCT FROM (NEW.EMP_NO, NEW.ISSUE_DATE, NEW.USE_DATE, NEW.UPJANG_CODE, NEW.MENU_CODE,
                                            NEW.MENU_ITEM1, NEW.MENU_ITEM3, NEW.NIGHTS, NEW.DANGA_AMT, NEW.DC_RATE,
                                            -NEW.USE_QTY, -NEW.USE_AMT)) THEN
      RETURN NEW;
    END IF;
  END IF;
  RAISE EXCEPTION 'ORA-20985: 쿠폰 사용의 취소는 % 화면의 발급취소로만 저장됩니다: 발급번호의 사용마다 그대로 음수로(QI152MS %, %)',
    insa_program_names(ARRAY['QII152']), NEW.COUPON_NO, NEW.SEQ_NO;
END
$$;

-- A cancellation cancels its coupon whole: every use of it comes to none (checked when the
-- transaction ends).
CREATE OR REPLACE FUNCTION insa_coupon_cancel_whole() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL
     AND EXISTS (SELECT 1 FROM QI152MS C WHERE C.COUPON_NO = NEW.COUPON_NO
                  HAVING COALESCE(SUM(C.USE_QTY), 0) <> 0 OR COALESCE(SUM(C.USE_AMT), 0) <> 0) THEN
    RAISE EXCEPTION 'ORA-20985: 발급취소는 발급번호의 모든 사용을 함께 취소합니다(QI152MS %)', NEW.COUPON_NO;
  END IF;
  RETURN NULL;
END
$$;

-- The gondola tickets (BB050MS), one row a barcode coupon: a ticket of a day ('YYYYMMDD') valid to
-- its day and not printed yet, with the member and barcode numbers just drawn from their counters
-- in the transaction (ZX950MS 'BB050' under the information value FF, '14' by default, and the
-- day's 'YYMMDD'; 'BB050RF' under 'RF' and FG, empty by default: FG and the running number make 12
-- digits), at most 10 in one save; a change only prints it (FROM_DATE from empty to its day).
CREATE OR REPLACE FUNCTION insa_gondola_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  ff text := COALESCE(NULLIF(trim((SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = 'FF')), ''), '14');
  fg text := COALESCE(trim((SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = 'FG')), '');
  member text;
  barcode text;
BEGIN
  IF insa_session_emp_no() IS NULL OR TG_OP = 'DELETE' THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP = 'UPDATE' THEN
    IF (NEW.EMP_NO, NEW.MEMBER_NO, NEW.ISSUE_DATE, NEW.TO_DATE, NEW.RF_NUMBER)
       IS DISTINCT FROM (OLD.EMP_NO, OLD.MEMBER_NO, OLD.ISSUE_DATE, OLD.TO_DATE, OLD.RF_NUMBER)
       OR (NEW.FROM_DATE IS DISTINCT FROM OLD.FROM_DATE
           AND (COALESCE(OLD.FROM_DATE, '') <> '' OR NEW.FROM_DATE IS DISTINCT FROM NEW.ISSUE_DATE)) THEN
      RAISE EXCEPTION 'ORA-20981: % 화면에서는 이용권의 출력만 저장됩니다(BB050MS %)',
        insa_program_names(ARRAY['QII370']), OLD.RF_NUMBER;
    END IF;
    RETURN NEW;
  END IF;
  SELECT ff || substr(NEW.ISSUE_DATE, 3) || lpad(N.LAST_NO::text, 4, '0') INTO member FROM ZX950MS N
   WHERE N.SEQ_KIND = 'BB050' AND N.SEQ_PREFIX = ff || substr(NEW.ISSUE_DATE, 3) AND N.LAST_NO BETWEEN 1 AND 9999
     AND insa_written_here(N.xmin);
  SELECT fg || lpad(N.LAST_NO::text, 12 - length(fg), '0') INTO barcode FROM ZX950MS N
   WHERE N.SEQ_KIND = 'BB050RF' AND N.SEQ_PREFIX = 'RF' || fg AND N.LAST_NO >= 1
     AND length(N.LAST_NO::text) <= 12 - length(fg) AND insa_written_here(N.xmin);
  IF NEW.ISSUE_DATE !~ '^[0-9]{8}$' OR NEW.TO_DATE IS DISTINCT FROM NEW.ISSUE_DATE
     OR COALESCE(NEW.FROM_DATE, '') <> '' OR NEW.MEMBER_NO IS DISTINCT FROM member
     OR NEW.RF_NUMBER IS DISTINCT FROM barcode THEN
    RAISE EXCEPTION 'ORA-20985: 관광곤도라 이용권은 % 화면이 신청일자로 발급한 번호로만 저장됩니다(BB050MS %, %)',
      insa_program_names(ARRAY['QII370']), NEW.MEMBER_NO, NEW.RF_NUMBER;
  END IF;
  IF (SELECT count(*) FROM BB050MS B WHERE insa_written_here(B.xmin) AND COALESCE(B.FROM_DATE, '') = '') >= 10 THEN
    RAISE EXCEPTION 'ORA-20985: 관광곤도라는 1회 출력시 10장까지 출력 가능합니다.(BB050MS %)', NEW.EMP_NO;
  END IF;
  RETURN NEW;
END
$$;

-- A removal of gondola tickets is the screen's: one coupon (발급취소 of a coupon number), or the
-- tickets of a person's day none of which is printed (its 삭제), once per statement.
CREATE OR REPLACE FUNCTION insa_gondola_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL OR (SELECT count(*) FROM insa_old) <= 1 THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM insa_old WHERE COALESCE(FROM_DATE, '') <> '') THEN
    RAISE EXCEPTION 'ORA-20985: 출력된 이용권은 쿠폰별로 발급취소 하십시오.(BB050MS)';
  END IF;
  IF (SELECT count(DISTINCT (EMP_NO, ISSUE_DATE)) FROM insa_old) > 1 THEN
    RAISE EXCEPTION 'ORA-20985: 관광곤도라 이용권은 한 사람의 신청일자별로 삭제합니다(BB050MS)';
  END IF;
  RETURN NULL;
END
$$;

-- Puts the welfare tables' whole-statement and end-of-transaction checks on the tables of the
-- schema s, and keeps the day value of the points (insa_point_day_value) from every user: the
-- points' guard prices with it (called by insa_apply_write_rules, after the writer roles are made).
CREATE OR REPLACE FUNCTION insa_apply_welfare_rules(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_coupon_cancel_whole', ARRAY['qi152ms'], 'AFTER INSERT', 'insa_coupon_cancel_whole',
                           deferred => true, condition => 'NEW.use_qty < 0 OR NEW.use_amt < 0');
  PERFORM insa_put_trigger(s, 'insa_coupon_balance', ARRAY['qi152ms'], 'AFTER INSERT OR UPDATE', 'insa_coupon_balance',
                           deferred => true, condition => 'NEW.use_qty >= 0 AND NEW.use_amt >= 0');
  -- (A statement's removed rows come with a table of the server's; the member system's foreign
  -- table, where an installation puts one, keeps the row guard alone.)
  IF (SELECT c.relkind FROM pg_class c WHERE c.oid = to_regclass(format('%I.bb050ms', s))) = 'r' THEN
    PERFORM insa_put_trigger(s, 'insa_gondola_removed', ARRAY['bb050ms'], 'AFTER DELETE', 'insa_gondola_removed',
                             transition => 'OLD TABLE AS insa_old');
  END IF;
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_point_day_value(text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_coupon_line_priced(text, text, text, text, text, text, text,'
                 ' numeric, numeric, numeric) FROM PUBLIC', s);
  IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_writer_role('qi150ms')) THEN
    EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_point_day_value(text, text) FROM %I', s,
                   insa_writer_role('qi150ms'));
  END IF;
END
$$;
